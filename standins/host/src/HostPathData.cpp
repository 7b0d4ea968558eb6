// SVG path data: a parser of the SVG 1.1 grammar building host subpaths, and the writer of absolute data.
#include "HostPathData.h"

#include "HostNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

namespace hostsim {

namespace {

// Converts between SVG path text and host subpaths in both directions. Reading scans the numbers,
// dispatches each command to a builder that collects anchors in user space as doubles, and maps
// them to host floats only once at the end. Writing runs the inverse matrix and tests its digits
// by sending them through that same forward mapping, so both directions depend on one rule for
// where a point lands. Transform lists share the number scanner with path data, and a malformed or
// unrepresentable input is reported through a warning, a false or an empty optional.
struct Point {
    double x = 0.0;
    double y = 0.0;
};

Point operator+(Point p, Point q) {
    return {p.x + q.x, p.y + q.y};
}
Point operator-(Point p, Point q) {
    return {p.x - q.x, p.y - q.y};
}
Point operator*(double k, Point p) {
    return {k * p.x, k * p.y};
}

// An anchor with its handles, in SVG user space.
struct Anchor {
    Point p, in, out;
};

struct UserSubpath {
    std::vector<Anchor> anchors;
    bool closed = false;
};

// Within this many radians of a straight line, two extended handles make a smooth point.
constexpr double kSmoothTolerance = 1e-3;

// Exact comparison with no tolerance: a handle counts as retracted only when it is stored right on
// its anchor. Zero and minus zero compare equal, which matters because the y flip turns 0 into -0.
bool sameFloat(const HostRealPoint& a, const HostRealPoint& b) {
    return a.h == b.h && a.v == b.v;
}

// Where a point of user space lands in the host: through the transform in double, y flipped, stored as float. The
// writer asks it too, to see what its numbers will read back as.
HostRealPoint hostPoint(const SvgMatrix& m, double x, double y) {
    return HostRealPoint{float(m.a * x + m.c * y + m.e), float(-(m.b * x + m.d * y + m.f))};
}

bool isFinite(const HostRealPoint& p) {
    return std::isfinite(p.h) && std::isfinite(p.v);
}

// Returns 1 for a corner and 0 for a smooth point. The angle between the handles comes from cross
// and dot product: in at (-1, 0) and out at (2, 0) from the anchor give cross 0 and dot -2, so the
// angle is pi and the point is smooth. Handles on the same side give an angle near 0, a corner. A
// retracted handle has no direction, so it is settled before the angle is taken.
int32_t cornerOf(const HostPathSegment& s) {
    if (sameFloat(s.in, s.p) || sameFloat(s.out, s.p))
        return 1;
    double ix = double(s.in.h) - s.p.h, iy = double(s.in.v) - s.p.v;
    double ox = double(s.out.h) - s.p.h, oy = double(s.out.v) - s.p.v;
    double angle = std::atan2(std::fabs(ix * oy - iy * ox), ix * ox + iy * oy);
    return std::numbers::pi - angle <= kSmoothTolerance ? 0 : 1;
}

class PathBuilder {
public:
    explicit PathBuilder(const SvgMatrix& transform) : transform_(transform) {}

    Point current() const { return current_; }
    size_t anchorsInCurrent() const { return subpaths_.empty() ? 0 : subpaths_.back().anchors.size(); }

    // Always opens a new subpath, so two movetos in a row leave a subpath of one anchor behind.
    // The start is kept because a later close returns to it.
    void moveTo(Point p) {
        subpaths_.push_back(UserSubpath{{Anchor{p, p, p}}, false});
        start_ = current_ = p;
    }
    // Both handles stay on the anchor, which is what the writer later recognises as a straight
    // edge.
    void lineTo(Point p) {
        openSubpath();
        subpaths_.back().anchors.push_back(Anchor{p, p, p});
        current_ = p;
    }
    // The first control point belongs to the anchor already there, the second to the new one. The
    // new anchor's out handle rests on the anchor until another curve leaves it. The subpath must
    // be opened first, since that can change which anchor is the last.
    void cubicTo(Point c1, Point c2, Point p) {
        openSubpath();
        subpaths_.back().anchors.back().out = c1;
        subpaths_.back().anchors.push_back(Anchor{p, c2, p});
        current_ = p;
    }
    // A repeated close does nothing. The current point goes back to the start, so in "M 1 1 l 4 0
    // z l 0 2" the last line runs from (1, 1) to (1, 3).
    void close() {
        if (subpaths_.empty() || subpaths_.back().closed)
            return;
        subpaths_.back().closed = true;
        current_ = start_;
    }

    std::vector<Subpath> finish() const {
        std::vector<Subpath> out;
        for (const UserSubpath& user : subpaths_)
            out.push_back(toHost(user));
        return out;
    }

private:
    // After a close, drawing goes on in a new subpath from the closed one's start.
    void openSubpath() {
        // Needs at least one subpath, as back() on an empty vector is undefined. The parser
        // ensures this by refusing data that does not begin with a moveto.
        if (subpaths_.back().closed)
            subpaths_.push_back(UserSubpath{{Anchor{start_, start_, start_}}, false});
    }

    HostRealPoint toHostPoint(Point p) const { return hostPoint(transform_, p.x, p.y); }

    Subpath toHost(const UserSubpath& user) const {
        Subpath sub;
        sub.closed = user.closed;
        for (const Anchor& a : user.anchors)
            sub.segments.push_back(HostPathSegment{toHostPoint(a.p), toHostPoint(a.in), toHostPoint(a.out), 1});
        // A closed subpath drawn back onto its start has one anchor there, arriving through the last one's handle.
        if (sub.closed && sub.segments.size() > 1 && sameFloat(sub.segments.back().p, sub.segments.front().p)) {
            // The comparison is made on host floats, so doubles that differ by less than a float
            // can show also merge. "M 0 0 L 4 0 L 4 4 L 0 0 Z" collects four anchors and keeps
            // three. The in handle has to be saved before the last anchor is dropped, or a curved
            // closing edge would lose its shape.
            sub.segments.front().in = sub.segments.back().in;
            sub.segments.pop_back();
        }
        // Corners are worked out after the merge, because the merge can give the first anchor a
        // new in handle. The 1 set above is only a placeholder.
        for (HostPathSegment& s : sub.segments)
            s.corner = cornerOf(s);
        return sub;
    }

    SvgMatrix transform_;
    std::vector<UserSubpath> subpaths_;
    Point start_, current_;
};

// Endpoint-to-centre conversion of an elliptical arc (SVG 1.1, appendix F.6.5 and F.6.6), drawn as cubics of at most
// a quarter turn each.
void arcTo(PathBuilder& path, double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, Point end) {
    Point start = path.current();
    if (start.x == end.x && start.y == end.y)
        return;
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx == 0.0 || ry == 0.0) {
        path.lineTo(end);
        return;
    }
    const double phi = rotationDegrees * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double hx = (start.x - end.x) / 2.0, hy = (start.y - end.y) / 2.0;
    const double x1 = cosPhi * hx + sinPhi * hy;
    const double y1 = -sinPhi * hx + cosPhi * hy;
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Radii too short to span the two endpoints are enlarged in proportion until they just reach.
    // With both radii 1 and an arc from (0, 0) to (4, 0), lambda is 4, the radii become 2 and the
    // centre falls on (2, 0).
    if (lambda > 1.0) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double rx2 = rx * rx, ry2 = ry * ry;
    const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
    // After the radii are enlarged the difference should be exactly zero, but rounding can leave
    // it slightly negative. The clamp keeps the square root from giving NaN.
    double factor = std::sqrt(std::max(0.0, (rx2 * ry2 - denominator) / denominator));
    // Two ellipses of these radii pass through both endpoints, with centres on opposite sides of
    // the chord. The sign of the factor picks the one that matches the two flags.
    if (largeArc == sweep)
        factor = -factor;
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    const Point centre{cosPhi * cx1 - sinPhi * cy1 + (start.x + end.x) / 2.0,
                       sinPhi * cx1 + cosPhi * cy1 + (start.y + end.y) / 2.0};
    // Dividing by the radii turns the ellipse into a unit circle, where both angles are measured.
    // The raw difference may run the wrong way round, so a full turn is added or taken off: with
    // sweep set, -pi/2 becomes 3 pi/2.
    const double theta1 = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
    double delta = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - theta1;
    if (sweep && delta < 0.0)
        delta += 2.0 * std::numbers::pi;
    else if (!sweep && delta > 0.0)
        delta -= 2.0 * std::numbers::pi;

    // Quarter points land on the axes, not 1e-17 beside them.
    auto unit = [](double v) { return std::fabs(v) < 1e-15 ? 0.0 : v; };
    auto at = [&](double t) {
        double ex = rx * unit(std::cos(t)), ey = ry * unit(std::sin(t));
        return Point{centre.x + cosPhi * ex - sinPhi * ey, centre.y + sinPhi * ex + cosPhi * ey};
    };
    // The derivative of the ellipse point by its angle, so its length carries the radii and a
    // single factor scales both handles of a piece.
    auto tangent = [&](double t) {
        double ex = -rx * unit(std::sin(t)), ey = ry * unit(std::cos(t));
        return Point{cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey};
    };
    // A hair under a quarter so that an exact quarter turn is one cubic, not two.
    const int pieces = std::max(1, int(std::ceil(std::fabs(delta) / (std::numbers::pi / 2.0) - 1e-9)));
    const double step = delta / pieces;
    // Handle length for an arc of this step, in units of the tangent; about 0.5523 for a quarter
    // turn. For a negative step it is negative too, which turns the handles to the direction of
    // travel.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    for (int i = 0; i < pieces; ++i) {
        double t0 = theta1 + step * i, t1 = theta1 + step * (i + 1);
        Point p0 = at(t0);
        // The last piece ends on the given endpoint itself, not on the computed one, so rounding
        // does not build up from command to command or keep a closing anchor from meeting the
        // start.
        Point p1 = i + 1 == pieces ? end : at(t1);
        path.cubicTo(p0 + k * tangent(t0), p1 - k * tangent(t1), p1);
    }
}

// Numbers and separators as SVG writes them.
class Scanner {
public:
    // Keeps a view, not a copy: the text must outlive the scanner.
    explicit Scanner(std::string_view text) : s_(text) {}

    bool atEnd() const { return pos_ >= s_.size(); }
    static bool isWsp(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
    void skipWsp() {
        while (!atEnd() && isWsp(s_[pos_]))
            ++pos_;
    }
    // Optional comma-wsp; true when a comma was passed.
    bool skipCommaWsp() {
        skipWsp();
        if (atEnd() || s_[pos_] != ',')
            return false;
        ++pos_;
        skipWsp();
        return true;
    }
    // Looks at one character only. A lone sign or point passes here and is then refused by
    // number().
    bool numberAhead() const {
        if (atEnd())
            return false;
        char c = s_[pos_];
        return isAsciiDigit(c) || c == '.' || c == '-' || c == '+';
    }

    // number: sign? (digits ("." digits?)? | "." digits) exponent?
    bool number(double* value) {
        auto digit = [&](size_t at) { return at < s_.size() && isAsciiDigit(s_[at]); };
        size_t begin = pos_, p = pos_;
        if (p < s_.size() && (s_[p] == '+' || s_[p] == '-'))
            ++p;
        size_t digits = 0;
        while (digit(p))
            ++p, ++digits;
        // A second point ends the number, so "1.5.5" reads as 1.5 and then .5 without a separator
        // between them.
        if (p < s_.size() && s_[p] == '.') {
            ++p;
            while (digit(p))
                ++p, ++digits;
        }
        if (digits == 0)
            return false;
        if (p < s_.size() && (s_[p] == 'e' || s_[p] == 'E')) {
            size_t q = p + 1;
            if (q < s_.size() && (s_[q] == '+' || s_[q] == '-'))
                ++q;
            // The exponent is taken only when a digit follows it. In "1e" the number is 1 and the
            // scan stops before the letter.
            if (digit(q)) {
                while (digit(q))
                    ++q;
                p = q;
            }
        }
        // std::from_chars accepts a leading minus but no plus, so the plus is stepped over.
        size_t from = begin + (s_[begin] == '+' ? 1 : 0);
        auto [end, ec] = std::from_chars(s_.data() + from, s_.data() + p, *value);
        if (ec == std::errc::result_out_of_range)
            outOfRange_ = std::string(s_.substr(begin, p - begin));
        if (ec != std::errc() || end != s_.data() + p)
            return false;
        // The position moves only on success. After a failure it still marks the start of the
        // number, which is the offset the parser's messages show.
        pos_ = p;
        return true;
    }

    // The last number that did not fit a double, as written; empty when none.
    const std::string& outOfRange() const { return outOfRange_; }

protected:
    std::string_view s_;
    size_t pos_ = 0;
    std::string outOfRange_;
};

class PathParser : Scanner {
public:
    PathParser(std::string_view data, const SvgMatrix& transform) : Scanner(data), path_(transform) {}

    // Blank data gives no subpaths and no warning. A syntax error keeps what was drawn before it
    // and adds a warning, while a subpath that is too long or a point that overflows clears the
    // whole result.
    PathDataResult run() {
        PathDataResult result;
        skipWsp();
        if (atEnd())
            return result;
        if (s_[pos_] != 'M' && s_[pos_] != 'm') {
            result.warning = "the path data does not start with a moveto";
            return result;
        }
        // Each complete argument set is drawn as soon as it is read, so "M 0 0 L 5 5 L 6" still
        // returns the line to (5, 5) together with the warning.
        if (std::string error = commands(); !error.empty()) {
            result.subpaths = path_.finish();
            result.warning = "the path data has " + error;
            return result;
        }
        result.subpaths = path_.finish();
        for (const Subpath& sub : result.subpaths) {
            if (sub.segments.size() > kHostMaxPathSegments) {
                result.warning = "a subpath of " + std::to_string(sub.segments.size()) + " points, more than the " +
                                 std::to_string(kHostMaxPathSegments) + " of a host path";
                break;
            }
            // A coordinate can be finite as a double and become infinite when stored as float, so
            // the check is made on the host points.
            if (!std::all_of(sub.segments.begin(), sub.segments.end(), [](const HostPathSegment& s) {
                    return isFinite(s.p) && isFinite(s.in) && isFinite(s.out);
                })) {
                result.warning = "a point beyond the range of the host's float32 coordinates";
                break;
            }
        }
        if (!result.warning.empty())
            result.subpaths.clear();
        return result;
    }

private:
    std::string at(const char* what) const { return std::string(what) + " at offset " + std::to_string(pos_); }

    // Taking exactly one character lets flags run into what follows: "0110 5" in an arc is flag 0,
    // flag 1 and the endpoint (10, 5).
    bool flag(bool* value) {
        if (atEnd() || (s_[pos_] != '0' && s_[pos_] != '1'))
            return false;
        *value = s_[pos_] == '1';
        ++pos_;
        return true;
    }

    // Reads `count` arguments; the arc's flags (positions 3 and 4) are single characters.
    std::string arguments(char command, int count, double* out) {
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                skipCommaWsp();
            bool ok;
            if ((command == 'A' || command == 'a') && (i == 3 || i == 4)) {
                bool f = false;
                ok = flag(&f);
                out[i] = f ? 1.0 : 0.0;
            } else {
                ok = number(&out[i]);
            }
            // This test goes first so that an oversized number is named in the message instead of
            // being reported as a missing argument.
            if (!ok && !outOfRange().empty())
                return at(("the number " + outOfRange() + ", beyond the range of a double,").c_str());
            if (!ok)
                return at(i == 0 ? "a command without its arguments" : "an incomplete argument list");
        }
        return {};
    }

    // Expects an upper-case letter. The largest count, 7, is also the size of the argument array
    // in commands(), so a longer command would need both changed. -1 marks a letter that is no
    // command, while 0 is a valid close.
    static int argumentCount(char c) {
        switch (c) {
        case 'M':
        case 'L':
        case 'T':
            return 2;
        case 'H':
        case 'V':
            return 1;
        case 'C':
            return 6;
        case 'S':
        case 'Q':
            return 4;
        case 'A':
            return 7;
        case 'Z':
            return 0;
        default:
            return -1;
        }
    }

    // The outer loop takes one command letter, the inner loop as many argument sets as follow it.
    // "M 0 0 10 0 10 10" is therefore one moveto and two linetos. A comma may stand between sets
    // but not directly after the letter, and one after a set must lead to another number.
    std::string commands() {
        char previous = 0;
        while (true) {
            skipWsp();
            if (atEnd())
                return {};
            char command = s_[pos_];
            int count = argumentCount(asciiUpper(command));
            if (count < 0)
                return at("an unknown command");
            ++pos_;
            if (count == 0) {
                path_.close();
                previous = command;
                continue;
            }
            skipWsp();
            bool first = true;
            do {
                double args[7];
                if (std::string error = arguments(command, count, args); !error.empty())
                    return error;
                // Must run before previous is updated, since S and T decide by the command of the
                // set before this one whether to reflect a control point.
                apply(command, args, previous);
                previous = command;
                // Pairs after a moveto are linetos.
                if (first && (command == 'M' || command == 'm'))
                    command = command == 'M' ? 'L' : 'l';
                first = false;
                bool comma = skipCommaWsp();
                if (comma && !numberAhead())
                    return at("a comma before no number");
            } while (numberAhead());
        }
    }

    void apply(char command, const double* a, char previous) {
        const bool relative = command >= 'a' && command <= 'z';
        // Taken once, before anything is drawn, so all the points of a relative set are measured
        // from the same place and not from each other.
        const Point cur = path_.current();
        auto point = [&](double x, double y) { return relative ? Point{cur.x + x, cur.y + y} : Point{x, y}; };
        const char upperPrevious = asciiUpper(previous);
        switch (asciiUpper(command)) {
        case 'M':
            path_.moveTo(point(a[0], a[1]));
            break;
        case 'L':
            path_.lineTo(point(a[0], a[1]));
            break;
        case 'H':
            path_.lineTo(Point{relative ? cur.x + a[0] : a[0], cur.y});
            break;
        case 'V':
            path_.lineTo(Point{cur.x, relative ? cur.y + a[0] : a[0]});
            break;
        case 'C':
            cubic(point(a[0], a[1]), point(a[2], a[3]), point(a[4], a[5]));
            break;
        case 'S': {
            // Mirrors the last control point through the current point: control (8, 2) and current
            // (10, 5) give (12, 8). Lines, arcs and movetos leave lastControl_ unchanged, so the
            // check of the previous letter is what keeps a stale one from being used.
            Point c1 = upperPrevious == 'C' || upperPrevious == 'S' ? cur + (cur - lastControl_) : cur;
            cubic(c1, point(a[0], a[1]), point(a[2], a[3]));
            break;
        }
        case 'Q':
            quadratic(point(a[0], a[1]), point(a[2], a[3]));
            break;
        case 'T': {
            Point q = upperPrevious == 'Q' || upperPrevious == 'T' ? cur + (cur - lastControl_) : cur;
            quadratic(q, point(a[0], a[1]));
            break;
        }
        case 'A':
            arcTo(path_, a[0], a[1], a[2], a[3] != 0.0, a[4] != 0.0, point(a[5], a[6]));
            break;
        }
    }

    void cubic(Point c1, Point c2, Point p) {
        path_.cubicTo(c1, c2, p);
        lastControl_ = c2;
    }
    // The cubic drawing the same curve: each handle two thirds of the way to the control point.
    void quadratic(Point q, Point p) {
        // Read before cubicTo moves the current point. From (0, 0) with control (3, 3) to (6, 0),
        // the handles come out as (2, 2) and (4, 2). The quadratic's own control is remembered,
        // not a cubic handle, because a following T reflects that one.
        Point p0 = path_.current();
        path_.cubicTo(p0 + (2.0 / 3.0) * (q - p0), p + (2.0 / 3.0) * (q - p), p);
        lastControl_ = q;
    }

    PathBuilder path_;
    Point lastControl_;
};

bool straight(const HostPathSegment& from, const HostPathSegment& to) {
    return sameFloat(from.out, from.p) && sameFloat(to.in, to.p);
}

// Absolute path data of host subpaths in the user space that `toHost` maps into the host.
class PathWriter {
public:
    // Both matrices are held by reference and must outlive the writer.
    PathWriter(const SvgMatrix& toHost, const SvgMatrix& fromHost)
        : toHost_(toHost), fromHost_(fromHost), identity_(toHost.isIdentity()) {}

    // Good for one call, since the text is moved out at the end. Subpaths without segments are
    // skipped, and one point out of range voids the whole text, not just its subpath.
    std::optional<std::string> write(const std::vector<Subpath>& subpaths) {
        for (const Subpath& sub : subpaths) {
            if (sub.segments.empty())
                continue;
            if (!out_.empty())
                out_ += ' ';
            out_ += 'M';
            point(sub.segments.front().p);
            for (size_t i = 1; i < sub.segments.size(); ++i)
                segment(sub.segments[i - 1], sub.segments[i]);
            if (sub.closed) {
                // The reader merges a closing anchor that lands on the first: one that is there already is drawn
                // to explicitly, so that the merge takes the copy and the anchor itself comes back.
                const HostPathSegment& last = sub.segments.back();
                const HostPathSegment& first = sub.segments.front();
                // Z draws a straight line only, so a closing edge with an extended handle has to
                // be written as a curve back to the first anchor. A single anchor is exempt from
                // the second test because the reader never merges a subpath of one.
                if (!straight(last, first) ||
                    (sub.segments.size() > 1 && sameFloat(readBack(last.p), readBack(first.p))))
                    segment(last, first);
                out_ += " Z";
            }
        }
        if (!finite_)
            return std::nullopt;
        return std::move(out_);
    }

private:
    // A point of user space as written, and as the reader takes it back: a double of the text.
    struct UserPoint {
        std::string x, y;
        double readX = 0.0, readY = 0.0;
    };

    static UserPoint written(std::string x, std::string y) {
        UserPoint u{std::move(x), std::move(y)};
        // Parses with the same function as the scanner, so the values compared are those a later
        // read will get.
        std::from_chars(u.x.data(), u.x.data() + u.x.size(), u.readX);
        std::from_chars(u.y.data(), u.y.data() + u.y.size(), u.readY);
        return u;
    }
    static std::string digits(double v, int precision) {
        char text[32];
        auto [end, ec] = std::to_chars(text, text + sizeof(text), v, std::chars_format::general, precision);
        return std::string(text, end);
    }

    // The shortest float32 text of the exact inverse; where the transform turns or scales so that no float32 text
    // reads back as the host's point, the fewest more digits that do, so that a squared edge stays square when the
    // file is opened again.
    UserPoint user(const HostRealPoint& p) const {
        // The host's y axis is flipped back before the inverse matrix is applied, mirroring the
        // order in hostPoint.
        const double x = p.h, y = -double(p.v);
        const SvgMatrix& m = fromHost_;
        const double ux = m.a * x + m.c * y + m.e, uy = m.b * x + m.d * y + m.f;
        UserPoint nearest = written(formatFloat(float(ux)), formatFloat(float(uy)));
        // With an identity transform there is nothing to search for. Values that are not finite
        // are returned too, and point() then marks the output as failed.
        if (identity_ || !std::isfinite(float(ux)) || !std::isfinite(float(uy)) || sameFloat(back(nearest), p))
            return nearest;
        // Nine significant digits are enough to identify any float and seventeen any double, so a
        // longer text could add nothing. Both coordinates get the same precision, and if none
        // reads back exactly the short text is used.
        for (int precision = 9; precision <= 17; ++precision) {
            UserPoint more = written(digits(ux, precision), digits(uy, precision));
            if (sameFloat(back(more), p))
                return more;
        }
        return nearest;
    }
    HostRealPoint back(const UserPoint& u) const { return hostPoint(toHost_, u.readX, u.readY); }
    HostRealPoint readBack(const HostRealPoint& p) const { return back(user(p)); }

    void point(const HostRealPoint& p) {
        const UserPoint u = user(p);
        finite_ = finite_ && std::isfinite(float(u.readX)) && std::isfinite(float(u.readY));
        out_ += u.x;
        out_ += ' ';
        out_ += u.y;
    }

    void segment(const HostPathSegment& from, const HostPathSegment& to) {
        if (straight(from, to)) {
            out_ += " L";
        } else {
            out_ += " C";
            point(from.out);
            out_ += ' ';
            point(to.in);
            out_ += ' ';
        }
        point(to.p);
    }

    const SvgMatrix& toHost_;
    const SvgMatrix& fromHost_;
    const bool identity_;
    std::string out_;
    bool finite_ = true;
};

SvgMatrix translation(double x, double y) {
    return SvgMatrix{1.0, 0.0, 0.0, 1.0, x, y};
}

// Positive angles turn x towards y: 90 degrees sends (1, 0) to (0, 1).
SvgMatrix rotation(double degrees) {
    double r = degrees * std::numbers::pi / 180.0;
    // Quarter turns are exact, not 1e-17 off an axis.
    auto exact = [](double v) { return std::fabs(v) < 1e-15 ? 0.0 : v; };
    double cos = exact(std::cos(r)), sin = exact(std::sin(r));
    return SvgMatrix{cos, sin, -sin, cos, 0.0, 0.0};
}

// One transform of a list, from its name and arguments.
bool transformOf(std::string_view name, const std::vector<double>& v, SvgMatrix* out) {
    // The name and the argument count must both match. translate(5) moves x alone, while scale(2)
    // applies to both axes. A rotation about a point moves that point to the origin, turns, and
    // moves back: rotate(90 1 0) takes (2, 0) through (1, 0) and (0, 1) to (1, 1).
    const size_t n = v.size();
    if (name == "matrix" && n == 6)
        *out = SvgMatrix{v[0], v[1], v[2], v[3], v[4], v[5]};
    else if (name == "translate" && (n == 1 || n == 2))
        *out = translation(v[0], n == 2 ? v[1] : 0.0);
    else if (name == "scale" && (n == 1 || n == 2))
        *out = SvgMatrix{v[0], 0.0, 0.0, n == 2 ? v[1] : v[0], 0.0, 0.0};
    else if (name == "rotate" && n == 1)
        *out = rotation(v[0]);
    else if (name == "rotate" && n == 3)
        *out = translation(-v[1], -v[2]).then(rotation(v[0])).then(translation(v[1], v[2]));
    else if (name == "skewX" && n == 1)
        *out = SvgMatrix{1.0, 0.0, std::tan(v[0] * std::numbers::pi / 180.0), 1.0, 0.0, 0.0};
    else if (name == "skewY" && n == 1)
        *out = SvgMatrix{1.0, std::tan(v[0] * std::numbers::pi / 180.0), 0.0, 1.0, 0.0, 0.0};
    else
        return false;
    return true;
}

std::string_view trimmedView(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

} // namespace

// Applies this matrix first and o second, and the order matters: a translation by 5 followed by a
// scale of 2 has e = 10, the reverse has e = 5.
SvgMatrix SvgMatrix::then(const SvgMatrix& o) const {
    return SvgMatrix{o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
                     o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
}

bool SvgMatrix::isIdentity() const {
    return a == 1.0 && b == 0.0 && c == 0.0 && d == 1.0 && e == 0.0 && f == 0.0;
}

bool SvgMatrix::isFinite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e) &&
           std::isfinite(f);
}

// Leaves out untouched on failure. The result is checked again because dividing by a tiny
// determinant can overflow. For a scale of 2 with e = 10, the determinant is 4 and the inverse has
// a = 0.5 and e = -5.
bool SvgMatrix::inverse(SvgMatrix* out) const {
    const double det = a * d - b * c;
    if (det == 0.0 || !isFinite() || !std::isfinite(det))
        return false;
    const SvgMatrix inverted{d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det};
    if (!inverted.isFinite())
        return false;
    *out = inverted;
    return true;
}

// Writes to out only when the whole list has been read and the product is finite, so a caller's
// matrix survives a bad text.
bool readTransform(std::string_view text, SvgMatrix* out) {
    SvgMatrix list;
    size_t pos = 0;
    while (true) {
        pos = text.find_first_not_of(" \t\r\n,", pos);
        if (pos == std::string_view::npos)
            break;
        const size_t open = text.find('(', pos);
        const size_t close = text.find(')', pos);
        if (open == std::string_view::npos || close == std::string_view::npos || close < open)
            return false;
        std::vector<double> args;
        SvgMatrix one;
        if (!readNumberList(text.substr(open + 1, close - open - 1), &args) ||
            !transformOf(trimmedView(text.substr(pos, open - pos)), args, &one))
            return false;
        // The transform written last acts on points first, hence one before list. Under
        // "translate(10 0) scale(2)" an x of 3 becomes 6 and then 16.
        list = one.then(list);
        pos = close + 1;
    }
    if (!list.isFinite())
        return false;
    *out = list;
    return true;
}

PathDataResult readPathData(std::string_view data, const SvgMatrix& transform) {
    return PathParser(data, transform).run();
}

// Appends to the vector without clearing it, and after a failure the numbers already read stay in
// it. "1-2" gives 1 and -2, blank text gives none and succeeds, and a leading or trailing comma is
// refused.
bool readNumberList(std::string_view text, std::vector<double>* numbers) {
    Scanner scan(text);
    scan.skipWsp();
    while (!scan.atEnd()) {
        double value = 0.0;
        if (!scan.number(&value))
            return false;
        numbers->push_back(value);
        if (scan.skipCommaWsp() && !scan.numberAhead())
            return false;
    }
    return true;
}

// A transform without an inverse gives no text at all, since host points could not be taken back
// to user space.
std::optional<std::string> writePathData(const std::vector<Subpath>& subpaths, const SvgMatrix& toHost) {
    SvgMatrix fromHost;
    if (!toHost.inverse(&fromHost))
        return std::nullopt;
    return PathWriter(toHost, fromHost).write(subpaths);
}

namespace {

template <class Number> std::string shortest(Number value) {
    if (value == 0) // -0 too
        return "0";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    return std::string(buf, end);
}

} // namespace

// Formatting as float keeps the text short: 0.1f gives "0.1", while the same value widened to
// double would give "0.10000000149011612".
std::string formatFloat(float value) {
    return shortest(value);
}

std::string formatDouble(double value) {
    return shortest(value);
}

} // namespace hostsim
