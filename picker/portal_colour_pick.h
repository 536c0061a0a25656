#pragma once

// A colour picked through the desktop portal (org.freedesktop.portal.Screenshot.PickColor), for
// where the program cannot read the screen itself: Wayland lets no program read the screen or
// follow the pointer outside its own windows, and some X servers give back nothing. The portal
// shows its own way of choosing a point and answers with the colour there.

#include <QColor>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace vantrel {

class PortalColourPick final : public QObject {
    Q_OBJECT

public:
    explicit PortalColourPick(QObject *parent = nullptr, QDBusConnection bus = QDBusConnection::sessionBus());

    // Asks the portal for a colour; one of the signals follows. parentWindow: the portal's
    // name for the window asking ("x11:<id>"), or empty. While a pick is open this does nothing.
    void pick(const QString &parentWindow = {});
    bool picking() const { return !m_request.isEmpty(); }

signals:
    void picked(const QColor &colour);
    // why: for the user, in Chinese.
    void failed(const QString &why);
    void cancelled();

private slots:
    void onResponse(uint response, const QVariantMap &results);

private:
    void listenOn(const QString &request);
    void finish();

    QDBusConnection m_bus;
    QString m_request;   // the request object the answer comes from; empty when none is open
    QStringList m_heard; // the request paths this object listens on
};

} // namespace vantrel
