// The text engine's reference types, each opaque and counted by its own suite (HostTextSuites.h), and the plain
// names older tables use for three of them.
#pragma once

namespace ATE {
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
struct _GlyphRun;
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
struct _TextFrame;
struct _TextFramesIterator;
struct _TextLine;
struct _TextRange;
struct _TextRanges;
struct _TextRunsIterator;
struct _WordsIterator;
} // namespace ATE

typedef ATE::_TextFrame* HostTextFrameRef;
typedef ATE::_TextRange* HostTextRangeRef;
typedef ATE::_Font* HostTextFontRef;
