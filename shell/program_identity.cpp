#include "shell/program_identity.h"

#include "desktop/picture_file.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace vantrel {

namespace {

QIcon *sharedIcon = nullptr;

void dropSharedIcon()
{
    delete sharedIcon;
    sharedIcon = nullptr;
}

} // namespace

QIcon programIcon()
{
    // One icon for every window and the tray: each window hands the window manager every
    // size, and an icon of its own would hold its own copy of all of them.
    if (!sharedIcon) {
        QIcon icon;
        icon.addPixmap(readPixmap(QStringLiteral(":/art/icon.ico")));
        for (const int size : {16, 24, 48, 64, 128, 256})
            icon.addPixmap(
                readPixmap(QStringLiteral(":/appicon/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(DesktopFileId))));
        sharedIcon = new QIcon(icon);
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
