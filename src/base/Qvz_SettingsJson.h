#pragma once
// Settings files (format "velomux-settings"): see Qvz_Settings.

#include "Qvz_Settings.h"

#include <QByteArray>
#include <QString>

namespace Qvz_SettingsJson {

// Parses and validates text as the design-data reader does (see
// Qvz_DesignJson::Load); false with error naming source and where.
bool Load(const QByteArray& text, const QString& source, Qvz_Settings& out, QString& error);
bool LoadFile(const QString& path, Qvz_Settings& out, QString& error);

// One attribute a line, keys in a fixed order: stable across load and save.
QByteArray Save(const Qvz_Settings& settings);

} // namespace Qvz_SettingsJson
