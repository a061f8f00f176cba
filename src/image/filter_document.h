#pragma once
#include "base/user_interaction.h"
#include "image/qarn_filter.h"

#include <memory>
#include <string>

namespace kamdex {

// Opens a document as its window does: reads the image and module files (a ".PRC" file gets its
// words put in order, an empty main file is refused), creates the filter for the image, names it
// after the path and reads the settings or info file. A failure after the image was read is
// reported as "Aus den Daten kann kein Filter erstellt werden!". `ui` must outlive the filter.
std::unique_ptr<TQarnFilter> OpenDocument(const std::string& path, IUserInteraction& ui);

// Saves a document: a ".template" path is saved without the settings file. False when the model
// could not be turned into an image (the filter has said why; nothing was written). Any other
// failure raises "Ein Fehler trat beim Speichern der Datei %s auf" with the reason on a second line.
bool SaveDocument(TQarnBasisFilter& filter, const std::string& path);

} // namespace kamdex
