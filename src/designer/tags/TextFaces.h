#pragma once

#include <QString>
#include <QStringList>

// The catalogue names Windows faces ("Arial", "MS Gothic", "SimSun" ...) for its character
// sets. Desktops have other fonts, so each such face stands for installed faces that hold
// the same scripts; without them Japanese or Chinese texts would draw as boxes.
namespace TextFaces {

// The faces that stand for a catalogue face, best first (compared ignoring case; "Arial
// Cyr" and the other "Arial ..." faces as "Arial"); empty for a face we know nothing of.
QStringList SubstitutesOf(const QString& face);

// Makes the font database use the substitutes for the face (QFont::insertSubstitutions);
// each face once. Returns whether the face had substitutes.
bool InstallSubstitutes(const QString& face);

}  // namespace TextFaces
