// What the art entries read of art beyond its tree: the bounds of its geometry and the paint it inherits; and the
// transform entry's work on art.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "HostArtModelBuild.h"
#include "HostPathData.h"
#include "HostState.h"
#include "HostStyleSheet.h"

namespace hostsim {

namespace {

// Measures and transforms art by walking its tree, and works out the paint that art inherits. Both
// walks carry an affine map in double precision: measuring collects mapped points in a box, while
// transforming writes mapped coordinates back as floats. Paint lookups go the other way, from the
// art up through its parents or owners, asking the CSS cascade at each level until one gives a
// value. The two walks use these lookups to find whether a path is stroked and how wide, so a
// width set on a group counts for the paths inside it.
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    static Affine of(const HostRealMatrix& m) { return Affine{m.a, m.b, m.c, m.d, m.tx, m.ty}; }
    // This map followed by `outer`.
    Affine then(const Affine& o) const {
        // The order matters. Scaling by 2 and then moving by 5 takes x = 3 to 11; the other way
        // round, tx becomes 10 and the result is 16.
        return Affine{o.a * a + o.c * b, o.b * a + o.d * b,          o.a * c + o.c * d,
                      o.b * c + o.d * d, o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
    }
    void apply(const HostRealPoint& p, double* x, double* y) const {
        *x = a * p.h + c * p.v + tx;
        *y = b * p.h + d * p.v + ty;
    }
};

// Starts inside out, with infinite sides, so the first point added sets all four. The box is empty
// until then, and a single point makes it non-empty with zero width, since left equals right.
struct Box {
    double left = std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    double top = -std::numeric_limits<double>::infinity();

    bool empty() const { return left > right; }
    void add(double x, double y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

// The cubic's coordinate at t.
double cubicAt(double p0, double p1, double p2, double p3, double t) {
    double u = 1.0 - t;
    return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

// The parameters in (0, 1) where the cubic's coordinate turns: roots of its derivative.
std::vector<double> turningPoints(double p0, double p1, double p2, double p3) {
    // These are the coefficients of the derivative divided by 3, as a*t*t + b*t + c, which has the
    // same roots. For 0, 1, 1, 0 they are 0, -2 and 1.
    const double a = -p0 + 3.0 * p1 - 3.0 * p2 + p3;
    const double b = 2.0 * (p0 - 2.0 * p1 + p2);
    const double c = p1 - p0;
    std::vector<double> roots;
    // Without a square term the quadratic formula would divide by zero, so the linear equation is
    // solved instead. With a = 0, b = -2 and c = 1 the root is 0.5, where the cubic reaches 0.75
    // although its control points reach 1. If b is also about zero, the slope is constant and
    // there is no turn.
    if (std::fabs(a) < 1e-12) {
        if (std::fabs(b) > 1e-12)
            roots.push_back(-c / b);
    } else {
        double disc = b * b - 4.0 * a * c;
        if (disc >= 0.0) {
            double q = std::sqrt(disc);
            roots.push_back((-b + q) / (2.0 * a));
            roots.push_back((-b - q) / (2.0 * a));
        }
    }
    // The ends are left out because addCubic adds them itself. The test is written as a negation
    // so that a NaN root is dropped too.
    std::erase_if(roots, [](double t) { return !(t > 0.0 && t < 1.0); });
    return roots;
}

// A cubic's extremes lie at its ends or where x or y turns. Each turning point is added with both
// coordinates; it lies on the curve, so the box stays exact and control points off the curve don't
// widen it.
void addCubic(Box& box, const double (&x)[4], const double (&y)[4]) {
    box.add(x[0], y[0]);
    box.add(x[3], y[3]);
    for (double t : turningPoints(x[0], x[1], x[2], x[3]))
        box.add(cubicAt(x[0], x[1], x[2], x[3], t), cubicAt(y[0], y[1], y[2], y[3], t));
    for (double t : turningPoints(y[0], y[1], y[2], y[3]))
        box.add(cubicAt(x[0], x[1], x[2], x[3], t), cubicAt(y[0], y[1], y[2], y[3], t));
}

// The path must have at least one segment. Points are mapped before measuring, because an affine
// map of a cubic is the cubic of its mapped points; mapping a finished box would give too large a
// result under rotation.
void addPath(Box& box, const __HostArt& path, const Affine& m) {
    const std::vector<HostPathSegment>& s = path.segments;
    // A lone anchor of an open path makes no curve, so the loop below would add nothing; the point
    // itself is its geometry.
    if (s.size() == 1 && !path.closed) {
        double x, y;
        m.apply(s[0].p, &x, &y);
        box.add(x, y);
        return;
    }
    // Three anchors give two curves when open and three when closed, the last running from anchor
    // 2 back to anchor 0 through the modulo.
    size_t curves = path.closed ? s.size() : s.size() - 1;
    for (size_t i = 0; i < curves; ++i) {
        const HostPathSegment& from = s[i];
        const HostPathSegment& to = s[(i + 1) % s.size()];
        double x[4], y[4];
        m.apply(from.p, &x[0], &y[0]);
        m.apply(from.out, &x[1], &y[1]);
        m.apply(to.in, &x[2], &y[2]);
        m.apply(to.p, &x[3], &y[3]);
        addCubic(box, x, y);
    }
}

// Adds one piece of art and what it contains to `box`. With the omit-hidden flag, hidden art is
// left out together with everything below it. An id that finds no art adds nothing.
void addArt(const __HostDocumentModelState& model, uint64_t id, const Affine& m, int32_t flags, Box& box) {
    const __HostArt* a = model.art(id);
    if (!a || ((flags & kHostBoundsOmitHidden) && (a->word & kHostArtHidden)))
        return;
    switch (a->type) {
    case kHostPathArt:
        if (!a->segments.empty()) {
            // Measured in a box of its own so that the stroke's reach widens this path only, not
            // what was collected before it. A stroke width of 4 moves each side out by 2.
            Box own;
            addPath(own, *a, m);
            // What is seen of a stroked path reaches half its stroke width beyond its geometry.
            const double grow = (flags & kHostBoundsOmitHidden) && __hasPaint(model, id, "stroke")
                                    ? double(__strokeWidth(model, id)) / 2.0
                                    : 0.0;
            box.add(own.left - grow, own.bottom - grow);
            box.add(own.right + grow, own.top + grow);
        }
        break;
    case kHostGroupArt:
    case kHostCompoundPathArt:
    case kHostMeshArt:
        for (uint64_t child : a->children)
            addArt(model, child, m, flags, box);
        break;
    case kHostPlacedArt:
    case kHostRasterArt:
    case kHostTextFrameArt:
        for (HostRealPoint corner :
             {HostRealPoint{a->rect.left, a->rect.top}, HostRealPoint{a->rect.right, a->rect.top},
              HostRealPoint{a->rect.left, a->rect.bottom}, HostRealPoint{a->rect.right, a->rect.bottom}}) {
            double x, y;
            m.apply(corner, &x, &y);
            box.add(x, y);
        }
        break;
    // Only the result of a plug-in group counts for bounds; its children are not measured, though
    // transformTree moves both.
    case kHostPluginGroupArt:
        addArt(model, a->result, m, flags, box);
        break;
    case kHostSymbolInstanceArt:
        // The instance's matrix applies first and the surrounding map after it, so a definition is
        // measured where this instance puts it. An unknown symbol adds nothing.
        if (auto symbol = model.symbols.find(a->symbol); symbol != model.symbols.end())
            addArt(model, symbol->second.definition, Affine::of(a->matrix).then(m), flags, box);
        break;
    default: // foreign art: the host does not know what it draws
        break;
    }
}

std::string trimmed(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

HostRealPoint moved(const Affine& m, const HostRealPoint& p) {
    double x, y;
    m.apply(p, &x, &y);
    return HostRealPoint{float(x), float(y)};
}

// Unlike addArt, this walk takes hidden art along and visits both children and result. The two
// flags are independent: with only the stroke flag, coordinates stay and widths change.
void transformTree(__HostDocumentModelState& model, uint64_t id, const Affine& m, float lineScale, int32_t flags) {
    __HostArt* a = model.art(id);
    if (!a)
        return;
    if (flags & kHostTransformObjects) {
        switch (a->type) {
        case kHostPathArt:
            for (HostPathSegment& s : a->segments) {
                s.p = moved(m, s.p);
                s.in = moved(m, s.in);
                s.out = moved(m, s.out);
            }
            break;
        case kHostPlacedArt:
        case kHostRasterArt:
        case kHostTextFrameArt: {
            // The stored rectangle has no rotation, so it becomes the upright box around the
            // mapped corners. A square with side 10 turned by 45 degrees ends up about 14.14 wide,
            // and turning it back doesn't restore the old size.
            Box box;
            for (HostRealPoint corner :
                 {HostRealPoint{a->rect.left, a->rect.top}, HostRealPoint{a->rect.right, a->rect.top},
                  HostRealPoint{a->rect.left, a->rect.bottom}, HostRealPoint{a->rect.right, a->rect.bottom}}) {
                double x, y;
                m.apply(corner, &x, &y);
                box.add(x, y);
            }
            a->rect = HostRealRect{float(box.left), float(box.top), float(box.right), float(box.bottom)};
            break;
        }
        case kHostSymbolInstanceArt: {
            // Only the instance's matrix changes. The symbol's definition is shared, so moving its
            // art would move the other instances as well.
            Affine composed = Affine::of(a->matrix).then(m);
            a->matrix = HostRealMatrix{float(composed.a), float(composed.b),  float(composed.c),
                                       float(composed.d), float(composed.tx), float(composed.ty)};
            break;
        }
        default: // containers move through their children; foreign art stays where it is
            break;
        }
    }
    // The width may be inherited, but the scaled one is written on the path itself. In a group
    // with width 3, a scale of 2 gives each stroked path its own 6 while the group keeps 3, so no
    // sibling is scaled twice.
    if ((flags & kHostTransformStrokeWidths) && a->type == kHostPathArt && __hasPaint(model, id, "stroke"))
        __setStrokeWidth(*a, float(double(__strokeWidth(model, id)) * lineScale));
    for (uint64_t child : a->children)
        transformTree(model, child, m, lineScale, flags);
    if (a->result)
        transformTree(model, a->result, m, lineScale, flags);
}

} // namespace

void __transformArt(__HostDocumentModelState& model, uint64_t art, const HostRealMatrix& matrix, float lineScale,
                    int32_t flags) {
    transformTree(model, art, Affine::of(matrix), lineScale, flags);
}

// Art of other types answers false, as does an id without art. An undeclared fill counts as black
// and other properties as none, so a plain path is filled but not stroked.
bool __hasPaint(const __HostDocumentModelState& model, uint64_t art, std::string_view property) {
    const __HostArt* a = model.art(art);
    return a && (a->type == kHostPathArt || a->type == kHostCompoundPathArt) &&
           !__cssKeyword(__effectivePaint(model, art, property, property == "fill" ? "black" : "none"), "none");
}

// Only the leading number is read and what follows is ignored, so "3px" gives 3. Text that doesn't
// start with a number, a negative width and an infinite one give 1, the same as no declaration.
float __strokeWidth(const __HostDocumentModelState& model, uint64_t art) {
    const std::string text = __effectivePaint(model, art, "stroke-width", "1");
    float width = 1.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
    (void)end;
    return error == std::errc() && std::isfinite(width) && width >= 0.0f ? width : 1.0f;
}

void __setStrokeWidth(__HostArt& art, float width) {
    // A declaration in the art's own style would outweigh the attribute: it goes.
    for (auto& [name, value] : art.attributes)
        if (name == "style")
            value = __withoutCssProperty(value, "stroke-width");
    // Removing the declaration can leave nothing in the style, and then the attribute goes as
    // well.
    std::erase_if(art.attributes, [](const auto& attribute) {
        return attribute.first == "style" && trimmed(attribute.second).empty();
    });
    for (auto& [name, value] : art.attributes)
        if (name == "stroke-width") {
            value = formatFloat(width);
            return;
        }
    // Reached when the art had no such attribute, for instance because its width was inherited or
    // came from its style.
    art.attributes.emplace_back("stroke-width", formatFloat(width));
}

// A null matrix measures in the art's own coordinates. When nothing was added, as for an empty
// group or foreign art, the error is returned and `bounds` is left as it was.
HostErr __artBounds(const __HostDocumentModelState& model, uint64_t art, const HostRealMatrix* matrix, int32_t flags,
                    HostRealRect* bounds) {
    Box box;
    addArt(model, art, matrix ? Affine::of(*matrix) : Affine{}, flags, box);
    if (box.empty())
        return kHostNoGeometryErr;
    *bounds = HostRealRect{float(box.left), float(box.top), float(box.right), float(box.bottom)};
    return kHostNoErr;
}

// Runs the full cascade with the style list as its only source, so repeated declarations are
// settled by the same rules as in __effectivePaint.
std::optional<std::string> __cssProperty(std::string_view declarations, std::string_view property) {
    const std::string list(declarations);
    return __cssCascade(nullptr, __CssElement{}, nullptr, &list, property);
}

std::string __withoutCssProperty(std::string_view declarations, std::string_view property) {
    std::vector<__CssDeclaration> list = __cssDeclarations(declarations);
    // Removes every declaration of that name, not just the one in force; otherwise an earlier one
    // would take its place.
    std::erase_if(list, [&](const __CssDeclaration& d) { return d.name == property; });
    return __joinedCss(list);
}

// Gives the element name that style sheet rules are matched against. The element the art was read
// from comes first; without one, groups and paths get a name by type and other art gets an empty
// one.
std::string_view __svgElementType(const __HostArt& art) {
    if (art.asRead)
        return art.asRead->element;
    switch (art.type) {
    case kHostGroupArt:
        return "g";
    case kHostPathArt:
    case kHostCompoundPathArt:
        return "path";
    default:
        return {};
    }
}

// Treats any property asked for as inherited, so it suits fill, stroke and stroke-width but not
// properties that apply to one element only.
std::string __effectivePaint(const __HostDocumentModelState& model, uint64_t art, std::string_view property,
                             const std::string& fallback) {
    const __HostArt* first = model.art(art);
    const __HostDocumentModel* doc = first ? model.document(first->document) : nullptr;
    const __CssSheet* sheet = doc ? doc->svgStyleSheet.get() : nullptr;
    // Art without a parent continues at its owner. The climb ends when neither leads to art, and
    // the fallback is returned.
    for (const __HostArt* a = first; a; a = model.art(a->parent ? a->parent : a->owner)) {
        // The last of a name is the one written.
        const std::string *attribute = nullptr, *style = nullptr, *id = nullptr, *classes = nullptr;
        for (const auto& [name, text] : a->attributes) {
            if (name == property)
                attribute = &text;
            else if (name == "style")
                style = &text;
            else if (name == "id")
                id = &text;
            else if (name == "class")
                classes = &text;
        }
        const __CssElement element{__svgElementType(*a), id ? std::string_view(*id) : std::string_view(),
                                   classes ? std::string_view(*classes) : std::string_view()};
        std::optional<std::string> own = __cssCascade(sheet, element, attribute, style, property);
        // An explicit "inherit" is treated like no declaration: a path with fill "inherit" in a
        // red group answers red.
        if (own && !__cssKeyword(*own, "inherit"))
            return *own;
    }
    return fallback;
}

} // namespace hostsim
