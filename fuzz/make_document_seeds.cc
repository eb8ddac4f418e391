// Writes the seed inputs of the document fuzzer into the directory given as the only argument:
// the new-document stream, the rich sample document, the document of drawing objects, two pages of
// mixed body text, the new document in older stored layouts, the rich document with older sheets,
// pages and information, and the rich document with the editor's product mark in place of its
// header, and the document with a header and a footer. Given a second directory it also writes
// there the seeds of the header and footer fuzzer: the header and the footer of that document as
// object cells. Run it again after a change of the sample documents:
//   build-fuzz/fuzz/make_document_seeds fuzz/corpus/document fuzz/corpus/head_foot
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/model/document_head.h"
#include "engine/model/native_file.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/basic_obj.h"
#include "engine/storage/archive.h"
#include "tests/support/sample_documents.h"
#include "tests/support/stored_layouts.h"

namespace {

bool Save(const std::string& directory, const char* name, const std::vector<uint8_t>& bytes) {
  int error = 0;
  if (vantre::WriteFileAtomically(directory + "/" + name, bytes, error)) return true;
  std::fprintf(stderr, "cannot write %s/%s (error %d)\n", directory.c_str(), name, error);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantre;
  using samples::StoredLayout;
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s DIRECTORY [HEAD_FOOT_DIRECTORY]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  // The format's new-document stream, whose paragraph holds text (a new document's is empty).
  CVexaData fresh;
  if (!ReadNativeDocument(fresh, samples::NewDocumentStream(), "", false).ok()) return 1;
  auto rich = samples::MakeRichDocument();
  auto mixed = samples::MakeMixedTextDocument(2);
  auto shapes = samples::MakeShapesDocument();
  auto drawings = samples::MakeDrawingsDocument();
  bool ok = Save(dir, "new_document.qwd", WriteNativeDocument(fresh)) &&
            Save(dir, "shapes.qwd", WriteNativeDocument(*shapes)) &&
            Save(dir, "drawings.qwd", WriteNativeDocument(*drawings)) &&
            Save(dir, "rich.qwd", WriteNativeDocument(*rich)) &&
            Save(dir, "mixed_two_pages.qwd", WriteNativeDocument(*mixed));
  const struct {
    const char* name;
    StoredLayout layout;
  } older[] = {
      {"new_document_2000.qwd", {2000, 2000, 2000, 2000}},
      {"new_document_2001.qwd", {2001, 2001, 2001, 2001}},
      {"new_document_2003.qwd", {2003, 2003, 2002, 2002}},
  };
  for (const auto& o : older)
    ok = ok && Save(dir, o.name, samples::WriteWithLayout(fresh, o.layout));
  ok = ok && Save(dir, "rich_2001.qwd", samples::WriteWithLayout(*rich, {2001, 2002, 2001, 2001}));
  std::vector<uint8_t> marked = WriteNativeDocument(*rich);
  std::copy(ProductMark().begin(), ProductMark().end(), marked.begin());
  ok = ok && Save(dir, "rich_marked.qwd", marked);
  auto headed = samples::MakeHeadedDocument();
  ok = ok && Save(dir, "headed.qwd", WriteNativeDocument(*headed));
  if (argc == 3) {
    for (const auto* part : {headed->SheetAt(0)->Header.get(), headed->SheetAt(0)->Footer.get()}) {
      CArchive ar;
      ar.WriteOwnedObject(part);
      ok = ok && Save(argv[2], part == headed->SheetAt(0)->Header.get() ? "header" : "footer",
                      ar.TakeBytes());
    }
  }
  return ok ? 0 : 1;
}
