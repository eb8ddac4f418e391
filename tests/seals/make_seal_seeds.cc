// Writes the seed inputs that hold seals: the document of seals for the document fuzzer, and each
// object of it as one object cell for the seal fuzzer. Run it again after a change of the sample:
//   build/tests/seals/make_seal_seeds fuzz/corpus
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/model/native_file.h"
#include "engine/model/table_page.h"
#include "engine/model/work_form.h"
#include "engine/storage/archive.h"
#include "tests/support/seal_documents.h"

namespace {

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  int error = 0;
  if (vantre::WriteFileAtomically(path, bytes, error)) return true;
  std::fprintf(stderr, "cannot write %s (error %d)\n", path.c_str(), error);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantre;
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  auto doc = samples::MakeSealsDocument();
  bool ok = Save(dir + "/document/seals.qwd", WriteNativeDocument(*doc));
  int n = 0;
  for (const auto& object : doc->SheetAt(0)->PageAt(0)->objects()) {
    CArchive ar;
    ar.WriteOwnedObject(object.get());
    const std::string name = std::string(object->GetClassInfo().name) + std::to_string(++n);
    ok = ok && Save(dir + "/seals/" + name + ".bin", ar.TakeBytes());
  }
  return ok ? 0 : 1;
}
