/*
 * Keeps a constant table that pairs single characters with the text that stands for them, and
 * copies it on demand into a string map held by the globals record. The first call of
 * buildUIDNameEscapes that finds the record without a map makes and fills one; later calls hand
 * back that same map. Callers therefore share one object, and a change made through one pointer is
 * seen by the others.
 */
#include "vkcaip__UIDNameEscapes.h"

#include "vkcaip__PluginAccess.h"
#include "vkcaip__PluginGlobals.h"

#include <iterator>

namespace vkc::aip {

// Every printable ASCII character but letters, digits, space, ":" and "_", then the Latin-1 punctuation and signs
// (not the soft hyphen), then a set of typographic and mathematical characters.
const __UIDNameEscape kUIDNameEscapes[] = {
    {"!", "_x21_"},        {"\"", "_x22_"},       {"#", "_x23_"},        {"$", "_x24_"},        {"%", "_x25_"},
    {"&", "_x26_"},        {"'", "_x27_"},        {"(", "_x28_"},        {")", "_x29_"},        {"*", "_x2A_"},
    {"+", "_x2B_"},        {",", "_x2C_"},        {"-", "_x2D_"},        {".", "_x2E_"},        {"/", "_x2F_"},
    {";", "_x3B_"},        {"<", "_x3C_"},        {"=", "_x3D_"},        {">", "_x3E_"},        {"?", "_x3F_"},
    {"@", "_x40_"},        {"[", "_x5B_"},        {"\\", "_x5C_"},       {"]", "_x5D_"},        {"^", "_x5E_"},
    {"`", "_x60_"},        {"{", "_x7B_"},        {"|", "_x7C_"},        {"}", "_x7D_"},        {"~", "_x7E_"},
    {"\u00A1", "_xA1_"},   {"\u00A2", "_xA2_"},   {"\u00A3", "_xA3_"},   {"\u00A4", "_xA4_"},   {"\u00A5", "_xA5_"},
    {"\u00A6", "_xA6_"},   {"\u00A7", "_xA7_"},   {"\u00A8", "_xA8_"},   {"\u00A9", "_xA9_"},   {"\u00AA", "_xAA_"},
    {"\u00AB", "_xAB_"},   {"\u00AC", "_xAC_"},   {"\u00AE", "_xAE_"},   {"\u00AF", "_xAF_"},   {"\u00B0", "_xB0_"},
    {"\u00B1", "_xB1_"},   {"\u00B2", "_xB2_"},   {"\u00B3", "_xB3_"},   {"\u00B4", "_xB4_"},   {"\u00B5", "_xB5_"},
    {"\u00B6", "_xB6_"},   {"\u00B7", "_xB7_"},   {"\u00B8", "_xB8_"},   {"\u00B9", "_xB9_"},   {"\u00BA", "_xBA_"},
    {"\u00BB", "_xBB_"},   {"\u00BC", "_xBC_"},   {"\u00BD", "_xBD_"},   {"\u00BE", "_xBE_"},   {"\u00BF", "_xBF_"},
    {"\u00D7", "_xD7_"},   {"\u00F7", "_xF7_"},   {"\u02C6", "_x2C6_"},  {"\u02C7", "_x2C7_"},  {"\u02D8", "_x2D8_"},
    {"\u02D9", "_x2D9_"},  {"\u02DA", "_x2DA_"},  {"\u02DB", "_x2DB_"},  {"\u02DC", "_x2DC_"},  {"\u02DD", "_x2DD_"},
    {"\u2013", "_x2013_"}, {"\u2014", "_x2014_"}, {"\u2018", "_x2018_"}, {"\u2019", "_x2019_"}, {"\u201A", "_x201A_"},
    {"\u201C", "_x201C_"}, {"\u201D", "_x201D_"}, {"\u201E", "_x201E_"}, {"\u2020", "_x2020_"}, {"\u2021", "_x2021_"},
    {"\u2022", "_x2022_"}, {"\u2026", "_x2026_"}, {"\u2030", "_x2030_"}, {"\u2039", "_x2039_"}, {"\u203A", "_x203A_"},
    {"\u2044", "_x2044_"}, {"\u20AC", "_x20AC_"}, {"\u2122", "_x2122_"}, {"\u2202", "_x2202_"}, {"\u2206", "_x2206_"},
    {"\u220F", "_x220F_"}, {"\u2211", "_x2211_"}, {"\u221A", "_x221A_"}, {"\u221E", "_x221E_"}, {"\u222B", "_x222B_"},
    {"\u2248", "_x2248_"}, {"\u2260", "_x2260_"}, {"\u2264", "_x2264_"}, {"\u2265", "_x2265_"}, {"\u25CA", "_x25CA_"},
    {"\uF8FF", "_xF8FF_"}, {"\uFB01", "_xFB01_"}, {"\uFB02", "_xFB02_"},
};

// std::size needs the complete array type, which is known here after the initialiser; the header
// declares the table without a bound, so other code has to take the length from this constant.
const std::size_t kUIDNameEscapeCount = std::size(kUIDNameEscapes);

// The map stays with the globals record. A caller must not delete the result, as the record would
// keep the dead pointer and the next call would return it.
utils::Map<std::string, std::string>* buildUIDNameEscapes() {
    __PluginGlobals* globals = __hostGlobals();
    if (!globals)
        return nullptr;
    // Only the pointer is tested, not the contents: a map that is already there is neither
    // refilled nor compared with the table.
    if (globals->uidNameEscapes)
        return globals->uidNameEscapes;
    globals->uidNameEscapes = new utils::Map<std::string, std::string>();
    // The key is the character's UTF-8 text and the value its escape: "-" is stored with "_x2D_",
    // and the euro sign is a key of three bytes with "_x20AC_".
    for (const __UIDNameEscape& pair : kUIDNameEscapes)
        globals->uidNameEscapes->add(pair.character, pair.escape);
    return globals->uidNameEscapes;
}

} // namespace vkc::aip
