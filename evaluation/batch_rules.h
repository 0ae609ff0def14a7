// The batch rules of the standards: whether the ticked components may be
// judged as one batch, by the rule of the standard that their inspection basis
// (检测依据) names, and the one line that says so beside the batch figures.
//
// The figures are compared as they are shown: the mean with one decimal and
// the standard deviation with two, each display-rounded as the batch boxes
// show them. A mean of 50.04 MPa is shown as 50.0 and is therefore "not above
// 50.0"; the line never contradicts the numbers on the screen.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Rebound_Project;
struct Batch_Result;

// A bound of the mean's range, in tenths of a MPa.
struct Mean_Bound {
  bool present;
  int32_t tenths;
  bool inclusive;
};

// Within the range of the mean, a standard deviation above the limit means
// that the batch is to be judged component by component.
struct Batch_Spread_Rule {
  Mean_Bound from;
  Mean_Bound to;
  int32_t sd_limit_hundredths;
};

struct Batch_Standard {
  const char* name;    // as the line names it, "JGJ/T 294-2013"
  const char* clause;  // the clause of its spread rule
  Batch_Spread_Rule rules[2];
};

// The standards whose batch rules the program knows, in one table.
std::span<const Batch_Standard> batch_standards();

// A batch of fewer ticked components is below the sample size of a batch.
constexpr uint32_t BATCH_MIN_COMPONENTS = 10;

// The standard that a basis text names, however it is written: letter case,
// spaces, "/" and full-width forms do not matter ("JGJT 294-2013" names
// JGJ/T 294-2013). Null when it names none, or more than one.
const Batch_Standard* standard_named(std::string_view basis_utf8);

enum class Batch_Verdict {
  as_batch,      // the batch may be judged as a batch
  by_component,  // every component is to be judged on its own
  no_rule,       // no rule of a known standard applies
};

struct Batch_Judgement {
  Batch_Verdict verdict = Batch_Verdict::no_rule;
  const Batch_Standard* standard = nullptr;  // null when no rule applies
  bool below_sample_size = false;
  std::string line;  // UTF-8
};

// The judgement of the batch of the project's ticked components.
Batch_Judgement judge_batch(const Rebound_Project& project, const Batch_Result& batch);

// The verdict's name in the JSON of rv820-cli: "as_batch", "by_component",
// "no_rule".
const char* verdict_name(Batch_Verdict verdict);
