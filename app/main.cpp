// Vantrel网页精品特效. Its command line holds --help, --version, Qt's own window options and
// the page commands (insert, remove, list); it reads no settings. Its data folder is the one
// VANTREL_DATA_FOLDER names, the current directory's by when it runs from its build tree (a
// source checkout), or the user's own copy of the installed one; a second start in the same
// desktop session brings the running one to the front.

#include "app/effects_app.h"
#include "app/single_instance.h"
#include "app/start_phases.h"
#include "cli/command_line.h"
#include "cli/page_command.h"
#include "desktop/data_folder_location.h"
#include "desktop/program_identity.h"
#include "desktop/qt_desktop_services.h"
#include "picker/colour_picker_controller.h"
#include "picker/qt_screen_sampler.h"

#include <QApplication>
#include <QIcon>

namespace {

// ASCII names: the window class that the desktop entry's StartupWMClass matches comes from
// the application name, and a desktop entry's string values must be ASCII.
void setUpApplication(QApplication &app)
{
    app.setApplicationName(QLatin1String(vantrel::WindowClassName));
    app.setDesktopFileName(QLatin1String(vantrel::DesktopFileId));
    // The windows close only through the exit label, which ends the program itself.
    app.setQuitOnLastWindowClosed(false);
    vantrel::loadQtChineseTexts(app);
}

// The data folder chosen and put to use, and what the author must hear about it said.
void useChosenDataFolder(QApplication &app, vantrel::DesktopServices &desktop)
{
    const vantrel::DataFolderChoice data = vantrel::chooseDataFolder(vantrel::standardDataFolderPlaces());
    if (!data.folder.isEmpty())
        vantrel::useDataFolder(data.folder);
    if (!data.problem.isEmpty()) {
        qWarning("%s", qUtf8Printable(data.problem));
        app.setWindowIcon(vantrel::programIcon()); // the message box is the first window
        desktop.ShowMessage(nullptr, data.problem);
    }
    if (!data.notice.isEmpty()) {
        qInfo("%s", qUtf8Printable(data.notice));
        if (QGuiApplication::windowIcon().isNull())
            app.setWindowIcon(vantrel::programIcon());
        desktop.ShowMessage(nullptr, data.notice);
    }
}

// A second start in the session asks the running copy to show itself, or to open one of its
// windows.
void answerSecondStarts(vantrel::SingleInstance &single, vantrel::EffectsApp &effects)
{
    QObject::connect(&single, &vantrel::SingleInstance::showRequested, &effects, &vantrel::EffectsApp::showMainWindow);
    QObject::connect(&single, &vantrel::SingleInstance::actionRequested, &effects, [&effects](const QString &action) {
        if (action == QLatin1String("search")) {
            effects.showSearch();
        } else if (action == QLatin1String("gallery")) {
            effects.showGallery();
        } else if (effects.mainWindow()) {
            effects.showMainWindow();
            effects.picker().open();
        }
    });
}

} // namespace

int main(int argc, char *argv[])
{
    namespace phases = vantrel::startPhases;
    phases::note("main");
    const QStringList arguments = vantrel::commandLineArguments(argc, argv);
    // insert, remove, list: a page changed from the command line, with no display and without
    // the running copy.
    if (vantrel::isPageCommand(arguments)) {
        QCoreApplication core(argc, argv); // for the executable's folder, beside which the installed data lies
        return vantrel::runPageCommand(arguments,
                                       [] { return vantrel::readOnlyDataFolder(vantrel::standardDataFolderPlaces()); });
    }
    // Answered before anything needs a display.
    const vantrel::CommandLine line = vantrel::parseCommandLine(arguments, vantrel::programCommandLineRules());
    if (!line.run)
        return vantrel::answerCommandLine(line);

    vantrel::DisplayStartGuard noDisplay(QStringLiteral("vantrel-effects"));
    QApplication app(argc, argv);
    noDisplay.finish();
    phases::note("application");
    setUpApplication(app);
    phases::note("qtTexts");

    vantrel::SingleInstance single;
    if (!single.claim())
        return 0; // the running one shows its main window
    phases::note("oneCopy");

    vantrel::QtDesktopServices desktop;
    useChosenDataFolder(app, desktop);
    phases::note("dataFolder");

    vantrel::QtScreenSampler sampler;
    vantrel::EffectsApp effects(desktop, sampler);
    answerSecondStarts(single, effects);
    phases::note("effects");
    effects.start();
    phases::note("splash");
    // The splash has no title bar or task-bar button; the icon, in every size, is for the
    // windows that come after it.
    phases::afterFirstExpose(effects.splash(), [&app] {
        if (QGuiApplication::windowIcon().isNull())
            app.setWindowIcon(vantrel::programIcon());
        phases::note("icon");
    });
    phases::reportOnFirstExpose(effects.splash());
    return app.exec();
}
