// Building art in the model, shared by the test API and the SVG reader.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "HostPathData.h"
#include "HostSuites.h"

namespace hostsim {

struct __HostDocumentModelState;
struct __HostArt;
struct __HostDocumentModel;

// New art of `type` at the back of the container; 0 when the container cannot hold it. A plug-in group gets its
// (empty group) result art.
uint64_t __addArt(__HostDocumentModelState& model, uint64_t container, int16_t type);
// One subpath as a path, several as a compound path of paths; 0 for none.
uint64_t __addSubpaths(__HostDocumentModelState& model, uint64_t container, const std::vector<Subpath>& subpaths);

// Tight bounds of the art's geometry under `matrix` (null: none); kHostNoGeometryErr when it has none.
HostErr __artBounds(const __HostDocumentModelState& model, uint64_t art, const HostRealMatrix* matrix, int32_t flags,
                    HostRealRect* bounds);

// A paint property ("fill", "stroke") as it reaches the art: what wins on it among its own attribute, the rules of
// the document's style sheets and its own `style` declarations, else its parents', else `fallback`.
std::string __effectivePaint(const __HostDocumentModelState& model, uint64_t art, std::string_view property,
                             const std::string& fallback);
// Whether a path or compound path has a fill (or stroke): its effective paint of the property is not "none".
bool __hasPaint(const __HostDocumentModelState& model, uint64_t art, std::string_view property);
// The effective `stroke-width` of the art as a number, 1 when nobody says (or says nothing readable).
float __strokeWidth(const __HostDocumentModelState& model, uint64_t art);
// Gives the art its own `stroke-width`, in place of any it inherited or declared.
void __setStrokeWidth(__HostArt& art, float width);
// The transform entry's work on the art and everything inside it; see HostAITransformArtSuite.
void __transformArt(__HostDocumentModelState& model, uint64_t art, const HostRealMatrix& matrix, float lineScale,
                    int32_t flags);

// The value of a property in a CSS declaration list ("fill:red; stroke:none"), trimmed: the last important one, else
// the last.
std::optional<std::string> __cssProperty(std::string_view declarations, std::string_view property);
// The declaration list without the property's declarations.
std::string __withoutCssProperty(std::string_view declarations, std::string_view property);
// The SVG element name the art is written with while nothing changes its type; empty for art of no element.
std::string_view __svgElementType(const __HostArt& art);
// The `id` the art is known by in the file, of any kind: the attribute the model keeps, else the one on the element
// that text or foreign art keeps as XML; empty when it has none.
std::string __artKeptId(const __HostArt& art);
// Gives each copy of `pairs` (source, copy: a duplicate and what it holds) whose element has an id one of its own at
// once: the id followed by "-2", "-3" ..., the first that neither the file nor an earlier copy of the document gave,
// so that the session tells a copy from its source as the saved file will.
void __giveCopiesIds(__HostDocumentModelState& model, uint64_t document,
                     const std::vector<std::pair<uint64_t, uint64_t>>& pairs);
// Each id the document's art is known by (`__artKeptId`), with the art that carries it, oldest first: the reader
// counts with it what a file brought and the writer what it holds now, so that both count the same art.
std::map<std::string, std::vector<uint64_t>, std::less<>> __artIdsOf(const __HostDocumentModelState& model,
                                                                     const __HostDocumentModel& doc);

} // namespace hostsim
