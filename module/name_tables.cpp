/*
 * Maps the numbers of name classes and content types to keyword ids. The tables hold no text: a
 * name is deciphered straight into the caller's buffer when asked for.
 */
#include "module/name_tables.h"

namespace {

// The numbers are not sorted, for 1 follows 43 and 2 follows 47, so a binary search would fail.
// Two classes may share a name, as 7 and 11 do.
constexpr name_row NAME_CLASSES[] = {
    {5, 1539},  {6, 43},    {7, 290},   {8, 174},   {9, 966},   {10, 1701}, {11, 290}, {12, 1634},
    {13, 1647}, {14, 323},  {15, 1182}, {16, 949},  {17, 872},  {18, 1582}, {19, 688}, {20, 419},
    {21, 29},   {22, 1426}, {23, 1677}, {24, 1152}, {25, 694},  {26, 1129}, {27, 126}, {28, 995},
    {29, 1408}, {30, 1554}, {31, 1273}, {32, 1250}, {33, 1468}, {34, 468},  {35, 556}, {36, 1097},
    {37, 473},  {38, 1596}, {39, 1334}, {40, 674},  {41, 154},  {42, 1685}, {43, 121}, {1, 1699},
    {44, 612},  {45, 482},  {46, 322},  {47, 404},  {2, 1528},  {3, 921},   {48, 700}, {4, 997},
    {49, 1222}, {50, 1005}, {51, 1089},
};

constexpr name_row CONTENT_TYPES[] = {
    {CT_HTML, 832},        {CT_JAVASCRIPT, 264},     {CT_VBSCRIPT, 981},     {CT_PDF_FORM, 1455},
    {CT_PDF_SCRIPT, 1008}, {CT_ENCODED_SCRIPT, 495}, {CT_TYPE7_SCRIPT, 378}, {CT_ZIP_XML, 889},
};

// Without a match the buffer stays as it was, so a caller that needs an empty name must clear it
// beforehand. Class 9 leads to keyword 966.
void write_name(std::span<const name_row> rows, u32 number, std::span<char> out) {
  for (const name_row& row : rows) {
    if (row.number == number) kwtab_decipher(KEYWORD_SET_1, row.name, out.data(), std::ssize(out));
  }
}

}  // namespace

std::span<const name_row> name_class_rows() { return NAME_CLASSES; }

void name_of_class(u32 name_class, std::span<char> out) {
  write_name(NAME_CLASSES, name_class, out);
}

void name_of_content_type(u32 content_type, std::span<char> out) {
  write_name(CONTENT_TYPES, content_type, out);
}
