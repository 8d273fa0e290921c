#pragma once

#include <QString>

// The family that the font configuration puts in the place of `family`, as Qt's font database
// holds it: `family` itself where the database holds it, else the first of the configuration's
// substitutes for it that the database holds, else `family` as it stands.
QString heldFamilyFor(const QString& family);
