// The project's 21 texts as one value: what the project information dialog
// edits, kept to tell whether it changed and to put back on undo.
#pragma once

#include <array>

#include "model/rebound_project.h"

using Project_Texts = std::array<S_String, Rebound_Project::TEXT_COUNT>;

inline Project_Texts project_texts(const Rebound_Project& project) {
  Project_Texts texts;
  for (int i = 0; i < Rebound_Project::TEXT_COUNT; ++i) texts[static_cast<size_t>(i)] = project.text(i);
  return texts;
}

inline void set_project_texts(Rebound_Project& project, const Project_Texts& texts) {
  for (int i = 0; i < Rebound_Project::TEXT_COUNT; ++i) project.text(i) = texts[static_cast<size_t>(i)];
}
