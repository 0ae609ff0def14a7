// The batch line: each rule of each standard on each side of its bounds, the
// bases that name a standard however written, and the cases where no rule
// applies.
#include "evaluation/batch_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "evaluation/caculate2.h"
#include "model/rebound_project.h"

namespace {

// A project of ticked components with the given bases.
void tick_components(Rebound_Project& project, const std::vector<std::string>& bases) {
  for (const std::string& basis : bases) {
    R_Component* c = project.new_component();
    c->examine_basis = S_String::from_utf8(basis);
    c->set_checked(1);
  }
}

Batch_Result batch_of(float mean, float sd) {
  Batch_Result batch;
  batch.n = 40;
  batch.statistics = {mean, mean - 10.0f, sd, mean - 1.645f * sd};
  return batch;
}

struct Line_Case {
  const char* name;
  const char* basis;
  uint32_t components;
  float mean;
  float sd;
  Batch_Verdict verdict;
  const char* line;
};

const char* const H294 = "（JGJ/T 294-2013 第6.0.5条）";
const char* const H23 = "（JGJ/T 23-2011 第7.0.4条）";

std::string with(const char* text, const char* cited) { return std::string(text) + cited; }

class Batch_Line : public testing::TestWithParam<Line_Case> {};

TEST_P(Batch_Line, NamesTheRuleWithTheShownFigures) {
  const Line_Case& c = GetParam();
  Rebound_Project project;
  tick_components(project, std::vector<std::string>(c.components, c.basis));
  const Batch_Judgement judgement = judge_batch(project, batch_of(c.mean, c.sd));
  EXPECT_EQ(judgement.verdict, c.verdict);
  EXPECT_EQ(judgement.line, c.line);
}

const std::string L294_LOW_OK =
    with("平均值45.0MPa不大于50.0MPa，标准差5.50MPa不大于5.50MPa，该批构件可按批推定强度", H294);
const std::string L294_LOW_SPREAD =
    with("平均值45.0MPa不大于50.0MPa，标准差5.51MPa大于5.50MPa，该批构件应全部按单个构件检测", H294);
const std::string L294_AT_50 =
    with("平均值50.0MPa不大于50.0MPa，标准差6.02MPa大于5.50MPa，该批构件应全部按单个构件检测", H294);
const std::string L294_ABOVE_50 =
    with("平均值50.1MPa大于50.0MPa，标准差6.02MPa不大于6.50MPa，该批构件可按批推定强度", H294);
const std::string L294_HIGH_OK =
    with("平均值62.0MPa大于50.0MPa，标准差6.50MPa不大于6.50MPa，该批构件可按批推定强度", H294);
const std::string L294_HIGH_SPREAD =
    with("平均值62.0MPa大于50.0MPa，标准差6.51MPa大于6.50MPa，该批构件应全部按单个构件检测", H294);
const std::string L23_LOW_OK =
    with("平均值24.9MPa小于25.0MPa，标准差4.50MPa不大于4.50MPa，该批构件可按批推定强度", H23);
const std::string L23_LOW_SPREAD =
    with("平均值24.9MPa小于25.0MPa，标准差4.51MPa大于4.50MPa，该批构件应全部按单个构件检测", H23);
const std::string L23_MID_OK = with(
    "平均值25.0MPa不小于25.0MPa且不大于60.0MPa，标准差4.51MPa不大于5.50MPa，该批构件可按批推定强度", H23);
const std::string L23_MID_SPREAD = with(
    "平均值60.0MPa不小于25.0MPa且不大于60.0MPa，标准差5.51MPa大于5.50MPa，该批构件应全部按单个构件检测", H23);
const std::string L23_ABOVE =
    with("平均值60.1MPa不在JGJ/T 23-2011按批判定所列的平均值范围内，无按批判定规则适用", H23);

const Line_Case LINE_CASES[] = {
    {"At294SdLimit", "JGJT 294-2013", 10, 45.0f, 5.50f, Batch_Verdict::as_batch, L294_LOW_OK.c_str()},
    {"Above294SdLimit", "JGJT 294-2013", 10, 45.0f, 5.51f, Batch_Verdict::by_component,
     L294_LOW_SPREAD.c_str()},
    // 5.504 is shown as 5.50: the line agrees with the box.
    {"Shown294SdAtLimit", "JGJT 294-2013", 12, 45.0f, 5.504f, Batch_Verdict::as_batch, L294_LOW_OK.c_str()},
    {"MeanAt50", "JGJ/T 294-2013", 10, 50.0f, 6.02f, Batch_Verdict::by_component, L294_AT_50.c_str()},
    // 50.04 is shown as 50.0 and judged as 50.0; 50.05 is shown as 50.1.
    {"MeanShownAs50", "JGJ/T 294-2013", 10, 50.04f, 6.02f, Batch_Verdict::by_component, L294_AT_50.c_str()},
    {"MeanShownAbove50", "JGJ/T 294-2013", 10, 50.05f, 6.02f, Batch_Verdict::as_batch, L294_ABOVE_50.c_str()},
    {"AtHigh294SdLimit", "JGJ/T 294-2013", 10, 62.0f, 6.50f, Batch_Verdict::as_batch, L294_HIGH_OK.c_str()},
    {"AboveHigh294SdLimit", "JGJ/T 294-2013", 10, 62.0f, 6.51f, Batch_Verdict::by_component,
     L294_HIGH_SPREAD.c_str()},
    {"At23LowSdLimit", "JGJ/T 23-2011", 10, 24.9f, 4.50f, Batch_Verdict::as_batch, L23_LOW_OK.c_str()},
    {"Above23LowSdLimit", "JGJ/T 23-2011", 10, 24.9f, 4.51f, Batch_Verdict::by_component,
     L23_LOW_SPREAD.c_str()},
    {"MeanAt25", "JGJ/T 23-2011", 10, 25.0f, 4.51f, Batch_Verdict::as_batch, L23_MID_OK.c_str()},
    {"MeanAt60", "JGJ/T 23-2011", 10, 60.0f, 5.51f, Batch_Verdict::by_component, L23_MID_SPREAD.c_str()},
    {"MeanAbove60", "JGJ/T 23-2011", 10, 60.1f, 3.0f, Batch_Verdict::no_rule, L23_ABOVE.c_str()},
    {"NineComponents", "JGJT 294-2013", 9, 45.0f, 5.50f, Batch_Verdict::as_batch,
     "平均值45.0MPa不大于50.0MPa，标准差5.50MPa不大于5.50MPa，该批构件可按批推定强度（JGJ/T 294-2013 "
     "第6.0.5条）；抽检构件9个，少于按批检测的最少10个"},
    {"UnknownBasis", "GB/T 50344-2019", 12, 45.0f, 5.50f, Batch_Verdict::no_rule,
     "检测依据“GB/T 50344-2019”不是JGJ/T 294-2013或JGJ/T 23-2011，无按批判定规则适用"},
    {"EmptyBasis", "", 3, 45.0f, 5.50f, Batch_Verdict::no_rule,
     "有构件未填写检测依据，无按批判定规则适用；抽检构件3个，少于按批检测的最少10个"},
};

INSTANTIATE_TEST_SUITE_P(Rules, Batch_Line, testing::ValuesIn(LINE_CASES),
                         [](const testing::TestParamInfo<Line_Case>& info) { return info.param.name; });

TEST(Batch_Line, ComponentsOfDifferentStandardsHaveNoRule) {
  Rebound_Project project;
  tick_components(project, {"JGJT 294-2013", "JGJ/T 294-2013", "JGJ/T 23-2011"});
  project.new_component()->examine_basis = S_String::from_utf8("GB/T 50344-2019");  // not ticked
  const Batch_Judgement judgement = judge_batch(project, batch_of(45.0f, 3.0f));
  EXPECT_EQ(judgement.verdict, Batch_Verdict::no_rule);
  EXPECT_EQ(judgement.standard, nullptr);
  EXPECT_EQ(judgement.line,
            "所选构件的检测依据不同（“JGJT 294-2013”与“JGJ/T 23-2011”），无按批判定规则适用；抽检构件3个，"
            "少于按批检测的最少10个");
}

TEST(Batch_Line, FiguresThatAreNoStrengthsHaveNoRule) {
  Rebound_Project project;
  tick_components(project, std::vector<std::string>(10, "JGJT 294-2013"));
  for (const float mean : {std::nanf(""), 3.0e38f}) {
    const Batch_Judgement judgement = judge_batch(project, batch_of(mean, 3.0f));
    EXPECT_EQ(judgement.verdict, Batch_Verdict::no_rule);
    EXPECT_EQ(judgement.line, "强度平均值或标准差不是有效数值，无按批判定规则适用");
  }
}

TEST(Standard_Named, ReadsTheCodeHoweverWritten) {
  const Batch_Standard* jgj294 = &batch_standards()[0];
  const Batch_Standard* jgj23 = &batch_standards()[1];
  const struct {
    const char* basis;
    const Batch_Standard* standard;
  } cases[] = {
      {"JGJT 294-2013", jgj294},
      {"JGJ/T 294-2013", jgj294},
      {"jgj/t294-2013", jgj294},
      {"ＪＧＪ／Ｔ　２９４－２０１３", jgj294},
      {"JGJ/T 294—2013", jgj294},
      {"《高强混凝土强度检测技术规程》JGJ/T 294-2013", jgj294},
      {"JGJ/T23-2011", jgj23},
      {"回弹法检测混凝土抗压强度技术规程 JGJ/T 23－2011", jgj23},
      {"JGJ/T 23-2001", nullptr},
      {"JGJ/T 123-2011", nullptr},
      {"JGJ/T 23-20112", nullptr},
      {"JGJ/T 294-2013、JGJ/T 23-2011", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(standard_named(c.basis), c.standard) << c.basis;
}

// The manual's table of the rules says what the program's table holds: each
// rule has a row with its standard, its limit and its clause.
TEST(Batch_Rules, TheManualListsEveryRuleWithItsClause) {
  std::ifstream manual(RV820_DOCS_DIR "/manual.md");
  ASSERT_TRUE(manual);
  std::vector<std::string> rows;
  for (std::string line; std::getline(manual, line);)
    if (line.starts_with("| JGJ")) rows.push_back(line);
  size_t rules = 0;
  for (const Batch_Standard& standard : batch_standards()) {
    for (const Batch_Spread_Rule& rule : standard.rules) {
      ++rules;
      char limit[32];
      std::snprintf(limit, sizeof limit, "| %.2f MPa |", rule.sd_limit_hundredths / 100.0);
      const std::string start = std::string("| ") + standard.name + " |";
      const std::string end = std::string("| ") + standard.clause + " |";
      bool found = false;
      for (const std::string& row : rows)
        found |= row.starts_with(start) && row.find(limit) != std::string::npos && row.ends_with(end);
      EXPECT_TRUE(found) << standard.name << " " << limit;
    }
  }
  EXPECT_EQ(rows.size(), rules);
}

}  // namespace
