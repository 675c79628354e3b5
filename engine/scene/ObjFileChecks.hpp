#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// The OBJ reader skips what it does not understand, so a file that is not an OBJ at all (random bytes,
// a PNG under the wrong name, a half-written export) would load as an empty or partial model without a
// word. These checks read the text first and name the first line that is not OBJ (or MTL).
//
// A line is blank, a comment, or a known statement whose arguments have the right form: numbers for
// v, vt, vn and vp, vertex references ("1", "1/2", "1//3", "1/2/3", negative allowed, never 0) for f,
// l and p. Statements with free-form arguments (names, smoothing groups, free-form geometry) only need
// printable text.

// Checks an OBJ text; on success returns the material library names of its "mtllib" lines, in order.
// The error reads "line N is not OBJ: "<the line>"".
std::expected<std::vector<std::string>, std::string> checkObjText(std::string_view text);

// Checks an MTL text: newmtl, colours (Ka, Kd, Ks, Ke, Kt, Tf), scalars (Ns, Ni, d, Tr, illum, ...) and
// texture maps. The error reads "line N is not MTL: "<the line>"".
std::expected<void, std::string> checkMtlText(std::string_view text);

} // namespace vesk
