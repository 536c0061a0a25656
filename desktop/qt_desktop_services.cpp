#include "desktop/qt_desktop_services.h"

#include "desktop/data_folder.h"
#include "desktop/x11_pointer.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <QWindow>

namespace vantrel {

QString DesktopServices::applicationTitle()
{
    return QStringLiteral("Vantrel网页精品特效");
}

bool DesktopServices::openOrExplain(QWidget *owner, const QString &target, const QString &what)
{
    const QPointer<QWidget> stillThere(owner);
    auto explain = [this, stillThere, target, what] {
        if (isDataPath(target))
            ShowMessage(stillThere, QStringLiteral("无法打开%1：\n%2\n\n系统中没有能打开网页文件的程序。请安装一个网页浏览器，"
                                                   "或在文件管理器中找到这个文件，用浏览器手动打开。")
                                        .arg(what, QDir::toNativeSeparators(dataFolderPath(target))));
        else
            ShowMessage(stillThere, QStringLiteral("无法打开%1：\n%2\n\n系统中没有能打开网址的程序。请安装一个网页浏览器，"
                                                   "或把这个地址复制到浏览器的地址栏中打开。")
                                        .arg(what, target));
    };
    if (OpenWithDefaultHandler(owner, target, explain))
        return true;
    explain();
    return false;
}

namespace {

// Moves a window along with the mouse until the button is released, for when the window
// manager will not do it: no window manager at all, or a button other than the left one,
// which X11 window managers do not take for a move.
class ManualWindowMove final : public QObject {
public:
    ManualWindowMove(QWidget *window) : m_window(window), m_grabStart(QCursor::pos()), m_windowStart(window->pos())
    {
        qApp->installEventFilter(this);
        window->grabMouse();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!m_window) {
            deleteLater();
            return false;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto *move = static_cast<QMouseEvent *>(event);
            if (move->buttons() == Qt::NoButton) {
                finish(); // the release went elsewhere: the move is over
                return false;
            }
            const QPoint to = m_windowStart + (move->globalPosition().toPoint() - m_grabStart);
            m_moved = m_moved || to != m_windowStart;
            m_window->move(to);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            finish();
            // A press and release in one place was a click, not a move: the window hears its
            // release (the right button's menu opens on it).
            return m_moved;
        }
        return false;
    }

private:
    void finish()
    {
        qApp->removeEventFilter(this);
        if (m_window)
            m_window->releaseMouse();
        deleteLater();
    }

    QPointer<QWidget> m_window;
    QPoint m_grabStart;
    QPoint m_windowStart;
    bool m_moved = false;
};

} // namespace

namespace {

// Openers still running. None is stopped when the program ends, since a browser may run
// under one; the list keeps them held for as long as they run.
QList<QProcess *> &runningOpeners()
{
    static auto *openers = new QList<QProcess *>; // never freed: it must outlive the program's end
    return *openers;
}

} // namespace

int QtDesktopServices::openersRunning()
{
    return int(runningOpeners().size());
}

bool QtDesktopServices::OpenWithDefaultHandler(QWidget *, const QString &target, std::function<void()> failedLater)
{
    const QUrl url = isDataPath(target) ? QUrl::fromLocalFile(dataFolderPath(target)) : QUrl(target);
    // xdg-open is what Qt would start too, but Qt does not wait for its answer. It exits with
    // 2 for a file that is not there and 3 when no application takes the file or address;
    // any other failure counts only soon after the start (see below).
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(5000)) {
        delete process;
        return false;
    }
    runningOpeners() << process;
    QElapsedTimer running;
    running.start();
    QObject::connect(process, &QProcess::finished, &m_answers,
                     [running, failedLater](int code, QProcess::ExitStatus status) {
                         // Without a desktop of its own, xdg-open runs the browser and waits for
                         // it: a failure long after the start is the browser's own ending.
                         const bool early = running.elapsed() < 10000;
                         const bool gaveUp = (status == QProcess::NormalExit && (code == 2 || code == 3)) ||
                                             (early && (status == QProcess::CrashExit || code != 0));
                         if (gaveUp && failedLater)
                             failedLater();
                     });
    QObject::connect(process, &QProcess::finished, process, [process] {
        runningOpeners().removeOne(process);
        process->deleteLater();
    });
    return true;
}

void QtDesktopServices::BeginWindowMove(QWidget *window)
{
    if (!window)
        return;
    window = window->window();
    // A press handled after its release was a click, and is over: a move begun now would
    // follow the pointer until the next click.
    const Qt::MouseButtons held = heldMouseButtons();
    if (held == Qt::NoButton)
        return;
    QWindow *handle = window->windowHandle();
    if (handle && (held & Qt::LeftButton) && handle->startSystemMove())
        return;
    new ManualWindowMove(window);
}

void QtDesktopServices::KeepOnTop(QWidget *window)
{
    if (!window)
        return;
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (shown)
        window->show(); // changing flags hides a shown window
}

void QtDesktopServices::SetClipboardText(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void QtDesktopServices::ShowMessage(QWidget *owner, const QString &text)
{
    // One box at a time. A second box (a choice made in the gallery or the search window while
    // the first waits for its OK) would block the first, its windows being one family, and a
    // window manager that raises the first leaves an OK that does not answer on top. The same
    // message again brings its box to the front; another one takes the old box's place.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        auto *shown = qobject_cast<QMessageBox *>(w);
        if (!shown || !shown->isVisible() || shown->objectName() != QLatin1String("vtMessageBox"))
            continue;
        if (shown->text() == text && shown->parentWidget() == owner) {
            shown->raise();
            shown->activateWindow();
            return;
        }
        shown->done(QMessageBox::Ok);
    }
    // Deleted later, not as this returns: the key that closed the box is still being handed
    // round (its release is on its way to the box's window) when exec() returns.
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, owner);
    box->setObjectName(QStringLiteral("vtMessageBox"));
    // Modal to its own window only: the launcher and the tray icon must still answer, to
    // bring back a window and its box that the window manager minimised.
    if (owner)
        box->setWindowModality(Qt::WindowModal);
    const QPointer<QWidget> ownerStill(owner); // it may go while the box is up, the box with it
    const bool ownerHadKeyboard = owner && QApplication::activeWindow() == owner->window();
    box->exec();
    if (box)
        box->deleteLater();
    // The keyboard goes back to the window it was in, when that is the box's own. The window
    // manager does that as a rule, but not for a window it minimised and brought back while the
    // box was up. A box that came over another window (a choice in the search window) leaves
    // the keyboard to the window manager, which hands it back there.
    if (ownerHadKeyboard && ownerStill && ownerStill->isVisible() && !ownerStill->isMinimized())
        ownerStill->window()->activateWindow();
}

} // namespace vantrel
