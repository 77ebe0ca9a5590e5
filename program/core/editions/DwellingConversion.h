#pragma once
// A 1996 dwelling (the dwelling window's entries) as a project of the current editions: the same
// loads, by the kinds the current rules know.

#include "program/core/dwelling/DwellingInput.h"
#include "program/core/editions/Project.h"

namespace ampleton::editions {

// Entries of 0 give no load; names are kept (the entry captions where none was typed). The 1996
// method choice has no counterpart: a project is calculated by every method.
Project projectFromDwelling(const DwellingInput& input, Edition edition = kDefaultEdition);

} // namespace ampleton::editions
