/*
 * Turns SVG path data into subpaths of float32 anchors and handles, and computes what squaring
 * should make of them. A Reader scans the text into raw points, and a shared read step takes these
 * through the matrix, rounds them and merges a repeated closing anchor. The two public readers
 * differ only in number parsing and matrix. The squaring walk then works on such a subpath, and
 * the comparison text serves failure messages.
 */
#include "SvgGeometry.h"

#include "panelSquareRule.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace e2e {
namespace {

struct Raw {
    double x = 0, y = 0;
};

struct RawSegment {
    Raw anchor, in, out;
};

struct RawSubpath {
    std::vector<RawSegment> segments;
    bool closed = false;
};

class Reader {
public:
    Reader(const std::string& text, bool asFloat) : text_(text), asFloat_(asFloat) {}

    bool read(std::vector<RawSubpath>* out) {
        char command = 0;
        Raw current, start;
        for (;;) {
            skipSeparators();
            if (at_ >= text_.size())
                return true;
            char c = text_[at_];
            if (std::isalpha(static_cast<unsigned char>(c))) {
                command = c;
                ++at_;
            } else if (command == 0 || command == 'Z' || command == 'z') {
                // A number here repeats the last command, so there must be one that takes numbers.
                // Z consumes none, and repeating it would loop forever without advancing.
                return false;
            }
            const bool relative = std::islower(static_cast<unsigned char>(command));
            const Raw base = relative ? current : Raw{};
            switch (std::toupper(static_cast<unsigned char>(command))) {
            case 'M': {
                Raw p;
                if (!pair(base, &p))
                    return false;
                out->push_back({{{p, p, p}}, false});
                current = start = p;
                command = relative ? 'l' : 'L'; // further pairs are lines
                break;
            }
            case 'L': {
                Raw p;
                if (out->empty() || !pair(base, &p))
                    return false;
                out->back().segments.push_back({p, p, p});
                current = p;
                break;
            }
            case 'H':
            case 'V': {
                double v;
                if (out->empty() || !number(&v))
                    return false;
                Raw p = current;
                (std::toupper(static_cast<unsigned char>(command)) == 'H' ? p.x : p.y) =
                    v + (relative ? (command == 'h' ? current.x : current.y) : 0.0);
                out->back().segments.push_back({p, p, p});
                current = p;
                break;
            }
            case 'C': {
                Raw c1, c2, p;
                if (out->empty() || !pair(base, &c1) || !pair(base, &c2) || !pair(base, &p))
                    return false;
                // A curve's first control point belongs to the anchor before it, the second to the
                // new one. After M10 300, "C30 280 60 280 80 303" sets the out-handle of (10,300)
                // to (30,280) and adds (80,303) with in-handle (60,280).
                out->back().segments.back().out = c1;
                out->back().segments.push_back({p, c2, p});
                current = p;
                break;
            }
            case 'Z':
                if (out->empty())
                    return false;
                out->back().closed = true;
                current = start;
                break;
            default:
                return false;
            }
        }
    }

private:
    void skipSeparators() {
        while (at_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[at_])) || text_[at_] == ','))
            ++at_;
    }

    // Saved text is parsed straight to float32 so it is rounded once; going through double could
    // round twice. Parsing stops where the number ends, so "10-5" gives 10, then -5.
    bool number(double* value) {
        skipSeparators();
        const char* begin = text_.c_str() + at_;
        char* end = nullptr;
        *value = asFloat_ ? double(std::strtof(begin, &end)) : std::strtod(begin, &end);
        if (end == begin)
            return false;
        at_ += size_t(end - begin);
        return true;
    }

    bool pair(const Raw& base, Raw* p) {
        if (!number(&p->x) || !number(&p->y))
            return false;
        p->x += base.x;
        p->y += base.y;
        return true;
    }

    const std::string& text_;
    bool asFloat_;
    size_t at_ = 0;
};

Point stored(const Raw& p, const Matrix& m) {
    return {float(m.a * p.x + m.c * p.y + m.e), float(m.b * p.x + m.d * p.y + m.f)};
}

std::vector<Subpath> read(const std::string& data, bool asFloat, const Matrix& matrix) {
    std::vector<RawSubpath> raw;
    if (!Reader(data, asFloat).read(&raw))
        return {};
    std::vector<Subpath> subpaths;
    for (const RawSubpath& r : raw) {
        Subpath s;
        s.closed = r.closed;
        for (const RawSegment& seg : r.segments)
            s.segments.push_back({stored(seg.anchor, matrix), stored(seg.in, matrix), stored(seg.out, matrix)});
        // A closing anchor that lands on the first one is the first one: its in-handle is the first's.
        if (s.closed && s.segments.size() > 1 && s.segments.back().anchor == s.segments.front().anchor) {
            // The handle must be copied before the last segment is dropped. Anchors are compared
            // after rounding, so two that differ only beyond float32 precision also merge.
            s.segments.front().in = s.segments.back().in;
            s.segments.pop_back();
        }
        subpaths.push_back(std::move(s));
    }
    return subpaths;
}

} // namespace

std::vector<Subpath> readInput(const std::string& data, const Matrix& matrix) {
    return read(data, false, matrix);
}

std::vector<Subpath> readOutput(const std::string& data) {
    return read(data, true, Matrix{});
}

Subpath squaredAgainstPageAxes(const Subpath& subpath) {
    struct Pair {
        double x, y;
    };
    Subpath result = subpath;
    std::vector<Segment>& segs = result.segments;
    const int n = int(segs.size());
    if (n < 2)
        return result;
    auto fetch = [&](int i) { return Pair{segs[i].anchor.x, segs[i].anchor.y}; };
    auto store = [&](int i, const Pair& p) {
        const Point stored{float(p.x), float(p.y)};
        segs[i] = {stored, stored, stored};
    };
    // A closed subpath starts from its last anchor, so the closing edge is squared first: with
    // four anchors the pairs are 3-0, 0-1, 1-2, 2-3. An open one starts at 0-1 and has no closing
    // pair.
    Pair a = fetch(subpath.closed ? n - 1 : 0);
    for (int i = subpath.closed ? 0 : 1; i < n; ++i) {
        // In the last round of a closed subpath this reads the anchor the first round already
        // moved, rounded to float32.
        Pair b = fetch(i);
        panel::squarePair(a.x, a.y, b.x, b.y);
        store(i, b);
        store(i == 0 ? n - 1 : i - 1, a);
        // The double value is carried on, not the rounded one just stored, so the next pair starts
        // from the unrounded result.
        a = b;
    }
    return result;
}

std::string describe(const std::vector<Subpath>& subpaths) {
    std::ostringstream out;
    // Nine significant digits tell any two float32 values apart.
    out.precision(9);
    for (const Subpath& s : subpaths) {
        out << "[";
        for (const Segment& seg : s.segments)
            out << " (" << seg.anchor.x << "," << seg.anchor.y << " in " << seg.in.x << "," << seg.in.y << " out "
                << seg.out.x << "," << seg.out.y << ")";
        out << (s.closed ? " closed ]" : " open ]");
    }
    return out.str();
}

} // namespace e2e
