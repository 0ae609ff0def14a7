#include "batch_rules.h"

#include <cmath>
#include <cstdio>

#include "caculate2.h"
#include "model/r_component.h"
#include "model/rebound_project.h"
#include "s_math.h"

namespace {

constexpr Mean_Bound OPEN = {false, 0, false};

// The rules of the standards and their clauses. Within each standard the
// ranges of the mean do not overlap.
constexpr Batch_Standard STANDARDS[] = {
    {"JGJ/T 294-2013",
     "第6.0.5条",
     {{OPEN, {true, 500, true}, 550},     // mean <= 50.0 MPa: sd > 5.50 MPa
      {{true, 500, false}, OPEN, 650}}},  // mean > 50.0 MPa: sd > 6.50 MPa
    {"JGJ/T 23-2011",
     "第7.0.4条",
     {{OPEN, {true, 250, false}, 450},                // mean < 25.0 MPa: sd > 4.50 MPa
      {{true, 250, true}, {true, 600, true}, 550}}},  // 25.0 <= mean <= 60.0 MPa: sd > 5.50 MPa
};

// Figures beyond this are no strengths of concrete (a damaged project file).
constexpr float LARGEST_FIGURE = 1.0e6f;

std::string format(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

std::string tenths_text(int32_t tenths) { return format("%.1f", tenths / 10.0); }
std::string hundredths_text(int32_t hundredths) { return format("%.2f", hundredths / 100.0); }

// A figure as the batch boxes show it, and its value in units of its last
// decimal, read from that very text ("-7.8" is -78).
struct Shown_Figure {
  std::string text;
  int64_t units = 0;
};

Shown_Figure shown_figure(float x, const char* fmt) {
  Shown_Figure figure{format(fmt, display_round(x))};
  bool negative = false;
  for (const char c : figure.text) {
    if (c == '-') negative = true;
    if (c >= '0' && c <= '9') figure.units = figure.units * 10 + (c - '0');
  }
  if (negative) figure.units = -figure.units;
  return figure;
}

bool within(const Mean_Bound& from, const Mean_Bound& to, int64_t tenths) {
  if (from.present && (from.inclusive ? tenths < from.tenths : tenths <= from.tenths)) return false;
  if (to.present && (to.inclusive ? tenths > to.tenths : tenths >= to.tenths)) return false;
  return true;
}

// "不大于50.0MPa", "不小于25.0MPa且不大于60.0MPa".
std::string range_text(const Batch_Spread_Rule& rule) {
  std::string text;
  if (rule.from.present)
    text += (rule.from.inclusive ? "不小于" : "大于") + tenths_text(rule.from.tenths) + "MPa";
  if (rule.to.present) {
    if (!text.empty()) text += "且";
    text += (rule.to.inclusive ? "不大于" : "小于") + tenths_text(rule.to.tenths) + "MPa";
  }
  return text;
}

std::string cited(const Batch_Standard& standard) {
  return std::string("（") + standard.name + " " + standard.clause + "）";
}

// "JGJ/T 294-2013或JGJ/T 23-2011".
std::string known_standards() {
  std::string names;
  for (const Batch_Standard& s : STANDARDS) names += (names.empty() ? "" : "或") + std::string(s.name);
  return names;
}

// The rule of the standard applied to the shown figures.
void apply_rules(const Batch_Standard& standard, const Batch_Result& batch, Batch_Judgement& judgement) {
  const Shown_Figure mean = shown_figure(batch.statistics.mean, "%.1f");
  const Shown_Figure sd = shown_figure(batch.statistics.sd, "%.2f");
  const std::string mean_text = "平均值" + mean.text + "MPa";
  for (const Batch_Spread_Rule& rule : standard.rules) {
    if (!within(rule.from, rule.to, mean.units)) continue;
    const bool too_spread = sd.units > rule.sd_limit_hundredths;
    judgement.verdict = too_spread ? Batch_Verdict::by_component : Batch_Verdict::as_batch;
    judgement.standard = &standard;
    judgement.line = mean_text + range_text(rule) + "，标准差" + sd.text + "MPa" +
                     (too_spread ? "大于" : "不大于") + hundredths_text(rule.sd_limit_hundredths) + "MPa，" +
                     (too_spread ? "该批构件应全部按单个构件检测" : "该批构件可按批推定强度") +
                     cited(standard);
    return;
  }
  judgement.line =
      mean_text + "不在" + standard.name + "按批判定所列的平均值范围内，无按批判定规则适用" + cited(standard);
}

// Why no standard applies to the ticked components; empty when one does,
// which is then set.
std::string standard_of_ticked(const Rebound_Project& project, const Batch_Standard*& standard) {
  standard = nullptr;
  std::string first_basis;
  for (const auto& c : project.components) {
    if (!c->is_checked()) continue;
    const std::string basis = c->examine_basis.utf8();
    const Batch_Standard* named = standard_named(basis);
    if (!named) {
      if (basis.empty()) return "有构件未填写检测依据";
      return "检测依据“" + basis + "”不是" + known_standards();
    }
    if (!standard) {
      standard = named;
      first_basis = basis;
    } else if (named != standard) {
      standard = nullptr;
      return "所选构件的检测依据不同（“" + first_basis + "”与“" + basis + "”）";
    }
  }
  return {};
}

// The basis text for matching: ASCII letters in upper case, full-width forms
// as their ASCII letters, every dash as "-", without spaces and "/".
std::string normalised(std::string_view utf8) {
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    char32_t code = lead;
    size_t length = 1;
    if (lead >= 0xE0 && lead < 0xF0 && at + 2 < utf8.size()) {
      length = 3;
      code = ((lead & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[at + 1]) & 0x3Fu) << 6) |
             (static_cast<unsigned char>(utf8[at + 2]) & 0x3Fu);
    } else if (lead >= 0x80) {
      code = 0xFFFD;  // kept as it is: it names no letter of a code
      length = lead >= 0xF0 ? 4 : lead >= 0xC0 ? 2 : 1;
    }
    if (code >= 0xFF01 && code <= 0xFF5E) code -= 0xFEE0;  // full-width ASCII
    if (code == 0x3000) code = ' ';                        // ideographic space
    if ((code >= 0x2010 && code <= 0x2015) || code == 0x2212) code = '-';
    if (code < 0x80) {
      const char c = static_cast<char>(code);
      if (c != ' ' && c != '\t' && c != '/')
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    } else {
      out.append(utf8.substr(at, length));
    }
    at += length;
  }
  return out;
}

bool is_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

// True when the code stands in the text as a whole, not inside a longer code
// ("JGJT23-2011" is not named by "JGJT123-2011" or "JGJT23-20110").
bool names_code(const std::string& text, const std::string& code) {
  for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + 1)) {
    const size_t end = at + code.size();
    if ((at == 0 || !is_alnum(text[at - 1])) && (end == text.size() || !is_alnum(text[end]))) return true;
  }
  return false;
}

}  // namespace

std::span<const Batch_Standard> batch_standards() { return STANDARDS; }

const Batch_Standard* standard_named(std::string_view basis_utf8) {
  const std::string text = normalised(basis_utf8);
  const Batch_Standard* named = nullptr;
  for (const Batch_Standard& s : STANDARDS) {
    if (!names_code(text, normalised(s.name))) continue;
    if (named) return nullptr;
    named = &s;
  }
  return named;
}

Batch_Judgement judge_batch(const Rebound_Project& project, const Batch_Result& batch) {
  Batch_Judgement judgement;
  const Batch_Standard* standard = nullptr;
  const std::string why_none = standard_of_ticked(project, standard);
  const Strength_Statistics& s = batch.statistics;
  if (!why_none.empty()) {
    judgement.line = why_none + "，无按批判定规则适用";
  } else if (!(std::fabs(s.mean) < LARGEST_FIGURE && std::fabs(s.sd) < LARGEST_FIGURE)) {
    judgement.line = "强度平均值或标准差不是有效数值，无按批判定规则适用";
  } else {
    apply_rules(*standard, batch, judgement);
  }
  const uint32_t ticked = project.checked_count();
  judgement.below_sample_size = ticked < BATCH_MIN_COMPONENTS;
  if (judgement.below_sample_size) {
    judgement.line += "；抽检构件" + std::to_string(ticked) + "个，少于按批检测的最少" +
                      std::to_string(BATCH_MIN_COMPONENTS) + "个";
  }
  return judgement;
}

const char* verdict_name(Batch_Verdict verdict) {
  switch (verdict) {
    case Batch_Verdict::as_batch:
      return "as_batch";
    case Batch_Verdict::by_component:
      return "by_component";
    case Batch_Verdict::no_rule:
      break;
  }
  return "no_rule";
}
