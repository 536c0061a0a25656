#pragma once

// The catalogue's effects as page/ inserts them: "<selector>-<index>" to name and text.

#include "page/page_edit.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vantrel::page {

// Every item's name, "cb1-0" to "Combo7-24", in catalogue order.
QStringList effectIds();

// The effect an id names, its selector matched without regard to case; nothing for an id the
// catalogue does not have. A ready-made page (the three items that open a page of by\ instead
// of showing code) is read from dataFolder and decoded from its own encoding; *error says why
// when it cannot be read.
std::optional<Effect> catalogueEffect(const QString &id, const QString &dataFolder, QString *error = nullptr);

// The digest of the catalogue's text now, to compare with what a page holds.
std::optional<QByteArray> currentTextDigest(const QString &id, const QString &dataFolder);

} // namespace vantrel::page
