// Shared by the painting tests: a text host with chosen revision colours and selection, and
// builders of runs and rows in a known geometry.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/base/gbk.h"
#include "engine/base/text_unit.h"
#include "engine/objects/paint_context.h"
#include "engine/paint/font_metrics.h"
#include "engine/paint/recording_canvas.h"
#include "engine/text/text_host.h"
#include "engine/text/text_obj.h"

namespace vantre::painting {

class FakeHost : public TextHost {
 public:
  void InvalidatePageRect(const CTablePage*, const CRect&) override {}
  bool IsSelected(const CBasicObj* object) const override { return selected.count(object) != 0; }
  void RelayoutText(CTablePage*) override {}
  bool IsReadOnlyProtected() const override { return false; }
  void SetModified() override {}
  FontMetrics& Metrics() override { return metrics; }
  std::vector<const CBasicObj*> WrapObjects(const CTextObj&) override { return {}; }
  CTextObj* NextFrame(const CTextObj&, bool) override { return nullptr; }
  bool IsFrameVisible(const CTextObj&) const override { return true; }
  void RenumberChain(const CTextObj&) override {}
  COLORREF RevisionColor(const std::string& author, int kind) const override {
    auto it = colors.find({author, kind});
    return it == colors.end() ? 0x0000FF : it->second;
  }

  FixedFontMetrics metrics;
  std::set<const CBasicObj*> selected;
  std::map<std::pair<std::string, int>, COLORREF> colors;
};

inline std::string Gbk(const char* utf8) { return Utf8ToGbk(utf8); }

// A run of `utf8` text (stored form) at `rect` relative to its row.
inline std::unique_ptr<CSentence> MakeRun(const CRect& rect, const char* utf8,
                                          const CharFormat& format = {}) {
  auto run = std::make_unique<CSentence>(rect, PlainToStored(Utf8ToGbk(utf8)));
  run->SetFormat(format);
  return run;
}

// A paragraph-mark run followed by `utf8`.
inline std::unique_ptr<CSentence> MakeParagraphRun(const CRect& rect, const char* utf8,
                                                   const CharFormat& format = {}) {
  std::string stored;
  AppendUnit(stored, kParagraphMark);
  stored += PlainToStored(Utf8ToGbk(utf8));
  auto run = std::make_unique<CSentence>(rect, stored);
  run->SetFormat(format);
  return run;
}

// A canvas and a context at 96 dpi, 100 %.
struct Painter {
  explicit Painter(RecordingCanvasOptions options = {}) : canvas(options), pc(canvas) {
    pc.text_host = &host;
  }
  std::vector<CanvasCall> Calls(CanvasCallKind kind) const { return canvas.CallsOf(kind); }
  RecordingCanvas canvas;
  PaintContext pc;
  FakeHost host;
};

}  // namespace vantre::painting
