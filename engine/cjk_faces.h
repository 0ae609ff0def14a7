// The faces that set every character of the program's Chinese texts, in the
// order they are tried, for the windows and the reports alike: Noto Sans CJK
// SC, named explicitly (fontconfig would otherwise pick a Japanese face or
// the Hong Kong one, whose glyphs a PDF reader takes for Kangxi radicals),
// then Microsoft YaHei and SimSun, which every Chinese Windows has, then
// WenQuanYi Micro Hei, which Linux systems without Noto often have.
#pragma once

inline constexpr const char* CJK_FACES[] = {"Noto Sans CJK SC", "Microsoft YaHei", "SimSun", "WenQuanYi Micro Hei"};
