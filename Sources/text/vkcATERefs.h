// The host's opaque reference types of the text engine's objects, one per kind, in the engine's own names.
#pragma once

#include "HostTextSuites.h"

namespace ATE {

using _TextFrame = HostTextFrameOpaque;
using _TextRange = HostTextRangeOpaque;

struct _ApplicationPaint;
struct _ArrayApplicationPaintRef;
struct _ArrayArrayReal;
struct _ArrayBool;
struct _ArrayComposerEngine;
struct _ArrayFigureStyle;
struct _ArrayFontBaselineOption;
struct _ArrayFontCapsOption;
struct _ArrayFontOpenTypePositionOption;
struct _ArrayFontRef;
struct _ArrayInteger;
struct _ArrayLeadingType;
struct _ArrayLineCapType;
struct _ArrayLineJoinType;
struct _ArrayParagraphJustification;
struct _ArrayReal;
struct _ArrayStrikethroughPosition;
struct _ArrayUnderlinePosition;
struct _CharFeatures;
struct _CharInspector;
struct _CharStyle;
struct _CharStyles;
struct _CharStylesIterator;
struct _Font;
struct _ParaFeatures;
struct _ParaInspector;
struct _ParaStyle;
struct _ParaStyles;
struct _ParaStylesIterator;
struct _Paragraph;
struct _ParagraphsIterator;
struct _Stories;
struct _Story;
struct _TabStop;
struct _TabStops;
struct _TabStopsIterator;
struct _TextFramesIterator;
struct _TextRanges;
struct _TextRunsIterator;
struct _WordsIterator;
struct _GlyphRun;
struct _TextLine;

} // namespace ATE
