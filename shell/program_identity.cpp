#include "shell/program_identity.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace vantrel {

QIcon programIcon()
{
    QIcon icon(QStringLiteral(":/art/icon.ico"));
    for (const int size : {16, 24, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/appicon/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(DesktopFileId)),
                     QSize(size, size));
    return icon;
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
