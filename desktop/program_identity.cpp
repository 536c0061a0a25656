#include "desktop/program_identity.h"

#include "desktop/picture_file.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTranslator>

#include <iterator>

namespace vantrel {

namespace {

// The icon's pictures, each drawn for its size; 32 px is the window icon the program has always had.
constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};
// Pictures up to this size are kept once read; larger ones are read again when asked for.
constexpr int KeptUpTo = 64;

QString iconFile(int size)
{
    return size == 32 ? QStringLiteral(":/art/icon.ico")
                      : QStringLiteral(":/appicon/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(DesktopFileId));
}

// The smallest picture at least as large as asked for, else the largest.
int bestSize(const QSize &asked)
{
    const int want = qMax(asked.width(), asked.height());
    for (const int size : IconSizes)
        if (size >= want)
            return size;
    return IconSizes[std::size(IconSizes) - 1];
}

// The program icon, each picture read when a size is first asked for. A window hands the
// window manager every size when it gets its icon, and a tray or a message box asks for one:
// the small pictures are kept, the large ones (256 px alone is a quarter of a megabyte) are
// let go again, as they are asked for only when another window gets the icon.
class ProgramIconEngine final : public QIconEngine {
public:
    QList<QSize> availableSizes(QIcon::Mode = QIcon::Normal, QIcon::State = QIcon::Off) override
    {
        QList<QSize> sizes;
        for (const int size : IconSizes)
            sizes << QSize(size, size);
        return sizes;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int best = bestSize(size);
        return QSize(best, best).scaled(size.boundedTo(QSize(best, best)), Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        if (size.isEmpty())
            return {};
        const int best = bestSize(size);
        QPixmap picture = m_kept.value(best);
        if (picture.isNull()) {
            picture = readPixmap(iconFile(best));
            if (best <= KeptUpTo)
                m_kept.insert(best, picture);
        }
        if (best > size.width() || best > size.height())
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if ((mode == QIcon::Disabled || mode == QIcon::Selected) && qobject_cast<QApplication *>(qApp)) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

private:
    QHash<int, QPixmap> m_kept;
};

QIcon *sharedIcon = nullptr;

void dropSharedIcon()
{
    delete sharedIcon;
    sharedIcon = nullptr;
}

} // namespace

QIcon programIcon()
{
    // One icon for every window and the tray.
    if (!sharedIcon) {
        sharedIcon = new QIcon(new ProgramIconEngine);
        qAddPostRoutine(dropSharedIcon); // its pictures go with the application
    }
    return *sharedIcon;
}

bool loadQtChineseTexts(QCoreApplication &app)
{
    // The interface is Chinese whatever the system's language, so Qt's texts are too.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

} // namespace vantrel
