#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QWidget>

// The window the window manager has made active (_NET_ACTIVE_WINDOW); 0 for none. Asked of
// xprop without blocking, so this process goes on answering the X server meanwhile. Qt's own
// active window can differ from it for a while: a key sent then reaches the X one.
inline WId activeOnX()
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    if (!p.waitForStarted())
        return 0;
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 10000)
        QTest::qWait(20);
    const QString line = QString::fromUtf8(p.readAllStandardOutput());
    bool ok = false;
    const WId id = line.section(QLatin1Char('#'), 1).trimmed().section(QLatin1Char(','), 0, 0).toULongLong(&ok, 16);
    return ok ? id : 0;
}
