/*
 * Shows two small black notices that hide themselves on a clock, and the Notices holder that makes
 * them. A Notice is built from a NoticeLook and shows without taking the focus. While it is
 * visible, a single-shot timer runs whose timeout hides it, and hiding stops that timer. Notices
 * keeps both as raw pointers, creates each the first time it is shown and deletes them in
 * closeAll, which its destructor also calls.
 */
#include "actions/notice.h"

#include "desktop/picture_file.h"
#include "desktop/task_bar.h"

#include <QLabel>

namespace vantrel {

Notice::Notice(const NoticeLook &look)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_created(Clock::current().msNow())
{
    setObjectName(QString::fromLatin1(look.objectName));
    keepOffTaskBar(this);
    // Showing must not take the keyboard away from the window that asked for the notice.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The notice reacts to no mouse or keyboard input.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setGeometry(look.geometry);
    setFixedSize(look.geometry.size());

    m_label = new QLabel(look.text, this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(look.labelGeometry);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setAutoFillBackground(true);
    QPalette lp = m_label->palette();
    lp.setColor(QPalette::Window, Qt::black);
    lp.setColor(QPalette::WindowText, look.textColour);
    m_label->setPalette(lp);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    const QPixmap face = readPixmap(look.picture);
    m_image->setPixmap(face);
    // A picture that cannot be read gives a null pixmap, and the image label still gets a 32 x 32
    // box at its place.
    m_image->setGeometry(QRect(look.imagePos, face.isNull() ? QSize(32, 32) : face.size()));

    m_tick.setSingleShot(true);
    connect(&m_tick, &ClockTimer::timeout, this, &QWidget::hide);
}

void Notice::showNotice()
{
    if (!isVisible())
        move(geometry().topLeft());
    show();
    raise();
}

void Notice::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Calling show() on a widget that is already visible sends no show event, so a repeated
    // showNotice leaves the pending tick alone.
    if (!m_tick.isActive())
        scheduleNextTick();
}

void Notice::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_tick.stop();
}

void Notice::scheduleNextTick()
{
    const qint64 age = msSinceCreation();
    // Rounds up to the next multiple of TickMs strictly after the age: an age of 2000 gives 3000
    // and a 1000 ms wait, and an age of exactly 3000 gives 4500, a full 1500 ms.
    const qint64 next = (age / TickMs + 1) * TickMs;
    m_tick.start(int(next - age));
}

Notices::~Notices()
{
    closeAll();
}

NoticeLook Notices::nothingSelectedLook()
{
    // Fixed places on the screen; their bottom edge meets the main window's top edge.
    return {"Form47",
            QRect(330, 108, 171, 60),
            QStringLiteral("你还没有选择特效"),
            QColor(255, 0, 0),
            QRect(48, 27, 105, 17),
            QPoint(8, 16),
            QStringLiteral(":/art/frown.png")};
}

NoticeLook Notices::copiedLook()
{
    return {"Form48",
            QRect(333, 108, 174, 60),
            QStringLiteral("代码已经复制到剪贴板"),
            QColor(0, 192, 0),
            QRect(43, 24, 121, 17),
            QPoint(5, 13),
            QStringLiteral(":/art/smile.png")};
}

void Notices::showNothingSelected()
{
    if (!m_nothingSelected)
        m_nothingSelected = new Notice(nothingSelectedLook());
    m_nothingSelected->showNotice();
}

void Notices::showCopied()
{
    if (!m_copied)
        m_copied = new Notice(copiedLook());
    m_copied->showNotice();
}

void Notices::closeAll()
{
    // The pointers are reset, so a later show builds a new notice and a second closeAll deletes
    // nothing.
    delete m_nothingSelected;
    m_nothingSelected = nullptr;
    delete m_copied;
    m_copied = nullptr;
}

} // namespace vantrel
