#pragma once

// One program per user and display. The first start listens on a local socket named after
// the user and the display; a later start finds it, asks it to show its main window and
// leaves. A socket left behind by a run that crashed answers no one, and is removed.

#include <QObject>
#include <QString>

class QLocalServer;

namespace vantrel {

class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // name: the socket's name; serverName() gives the one for this user and display.
    explicit SingleInstance(QString name = serverName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first start, which now listens; false when another start of the
    // program runs and has been asked to show its main window.
    bool claim();

    static QString serverName();

signals:
    void showRequested();

private:
    bool askTheRunningOneToShow();

    QString m_name;
    QLocalServer *m_server = nullptr;
};

} // namespace vantrel
