// The fields of a component in one table: what each field is, the key the
// command line's JSON gives it, the report field that shows it and the
// header of its column in the exported component table, with its place in
// the project file's record and among the export's columns. The project
// file, clone, the reports, the exports and the JSON walk this table, so
// that a new field is added here once.
#pragma once

#include <array>
#include <cstdint>

#include "r_component.h"

struct Component_Field {
  enum class Kind : uint8_t {
    text,        // a text (text is its member)
    grade,       // the strength grade
    result,      // a stored result (result is its member)
    area_count,  // the number of test areas, which the areas held give
    tick,        // the tick of the batch
  };
  Kind kind;
  S_String R_Component::*text;
  float R_Component::*result;
  const char* key;            // in the command line's JSON
  const char* report_field;   // UTF-8; null when no report field shows it
  const char* export_header;  // UTF-8
  int file_place;             // in the record of the project file
  int export_place;           // among the export's columns, after the serial number
  // A result: bounded as an area's strength (the minimum, the estimated
  // value), or a mean ("-.-" for none: the mean, the standard deviation);
  // and the decimals it is shown with.
  bool bounded;
  int decimals;
};

inline constexpr int COMPONENT_FIELD_COUNT = 16;

// In the order of the members (and of the JSON).
extern const Component_Field COMPONENT_FIELDS[COMPONENT_FIELD_COUNT];

// The fields in the order of the project file's record, and of the export's
// columns.
using Component_Field_Order = std::array<const Component_Field*, COMPONENT_FIELD_COUNT>;
const Component_Field_Order& component_fields_in_file_order();
const Component_Field_Order& component_fields_in_export_order();
