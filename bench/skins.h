#pragma once

#include "document/skindocument.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>

// Twips: the canvas's top band, which AddItems leaves free for carried items to move along.
inline constexpr float kBand = 900;

// Adds count items, of every kind in turn, spread over the canvas below its top band.
void AddItems(SkinDocument& document, int count);
// The same items placed one after the other, as adds place them: slower than AddItems for
// many, but the document is not replaced, which would show its pictures afresh.
void PlaceItems(SkinDocument& document, int count);

class ScriptedPlatform;

// Whether a File > Open noted anything of its reading: a skin that did not read back as
// written. What the skin check found after it is no note.
bool OpenNoted(const ScriptedPlatform& platform);

// Writes name.ini in folder, a skin of the items fill adds beside a 640 x 480
// picture, as Save INI would; gives its path in the platform's form.
QString WriteSkin(const QTemporaryDir& folder, const QString& name,
                  const std::function<void(SkinDocument&)>& fill);
