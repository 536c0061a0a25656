#pragma once

// The life of the program: the splash, then the main window with its launcher, tray icon
// and store-release timer, the about window and the colour picker, and exit.

#include "app/about_window.h"
#include "app/launcher_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"

#include "desktop/clock.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace vantrel {

class ColourPickerController;
class DesktopServices;
class ScreenSampler;

class EffectsApp final : public QObject {
    Q_OBJECT

public:
    static const QString NoChineseFontMessage;
    // The same notice as a picture, for a machine with no font at all, and the box that shows it.
    static const QString NoFontPicture;
    static QString noFontBox();

    EffectsApp(DesktopServices &desktop, ScreenSampler &sampler);
    ~EffectsApp() override;

    void start();
    // Closes every window in order and ends the event loop.
    void exit();

    SplashWindow *splash() const { return m_splash; }
    MainWindow *mainWindow() const { return m_main.get(); }
    LauncherWindow *launcher() const { return m_launcher; }
    AboutWindow *about() const { return m_about; }
    QSystemTrayIcon *trayIcon() const { return m_tray; }
    QMenu *trayMenu() const { return m_trayMenu.get(); }
    ColourPickerController &picker() const { return *m_picker; }
    const ClockTimer &storeReleaseTimer() const { return m_release; }

    // Brings the main window back however it was left (hidden, minimised by the window
    // manager, behind other windows) with any open message box in front of it. The
    // launcher, the tray icon and its menu, and a second start of the program all come
    // here. Before the main window exists it does nothing.
    void showMainWindow();
    void showAbout();
    // The main window, with the search window open next to it.
    void showSearch();
    // The main window, with the gallery open over it.
    void showGallery();
    void releaseStores();

signals:
    void exited();

private:
    void showMainAndLauncher();
    // Says so when no installed font writes Chinese; once, after the splash is on the screen.
    void checkChineseFont();
    void showTrayIconWhenATrayIsThere();
    void buildTrayMenu();

    DesktopServices &m_desktop;
    QPointer<SplashWindow> m_splash;
    std::unique_ptr<QMenu> m_trayMenu; // outlives the tray icon, which belongs to the main window
    std::unique_ptr<MainWindow> m_main;
    QPointer<LauncherWindow> m_launcher;
    QPointer<AboutWindow> m_about;
    QSystemTrayIcon *m_tray = nullptr;
    QTimer m_trayWatch;
    std::unique_ptr<ColourPickerController> m_picker;
    ClockTimer m_release; // Form1.Timer1
    bool m_fontChecked = false;
};

} // namespace vantrel
