// The report data: the 40 field names a template may use, and the records of
// the component report and of the test-area report as values (a field's
// text, with its number where the text shows one).
#pragma once

#include <QStringList>
#include <cstdint>

#include "engine/report_records.h"

struct R_Area;
class R_Component;
class Rebound_Project;

constexpr int REPORT_FIELD_COUNT = 40;

// The field names (UTF-8).
extern const char* const REPORT_FIELD_NAMES[REPORT_FIELD_COUNT];

// The same names as the engine is handed them: the fields a template may use.
QStringList report_field_names();

// The project's texts, for a report's header.
Report_Record Fill_Project_Fields(const Rebound_Project& project);
// A component's texts and statistics, with serial as its 序号.
Report_Record Fill_Component_Fields(const R_Component& component, int32_t serial);
// One test area's readings, average rebound value and strength, with serial
// as its 序号.
Report_Record Fill_Area_Fields(const R_Area& area, int32_t serial);

// The component report: one record per ticked component in project order,
// its 序号 its position in the project (from 1); the first record also
// carries the project's texts.
Report_Records component_report_records(const Rebound_Project& project);

// The test-area report of one component: one record per test area, numbered
// from 1; the first record also carries the component and the project.
Report_Records area_report_records(const Rebound_Project& project, const R_Component& component);
