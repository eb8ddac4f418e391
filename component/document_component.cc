/*
 * DocumentComponent is the embeddable editor control. It owns the document and works through a
 * headless view and session until CreateWindow builds a ComponentWindow holding a COFrame. Most
 * public calls become frame commands sent to the active table view and answer 1 or 0. Calls that
 * take a handle first reject a null ComponentInterface with kNullInterface and an error message.
 * Format calls read and write the caret's format through the view's SheetController. Page, picture
 * and cell calls edit the document directly when no view shows the current sheet. Events reach the
 * host through event_handler_, and state changes through states_changed_.
 */
#include "component/document_component.h"

#include <QGuiApplication>
#include <QPalette>
#include <QResizeEvent>
#include <algorithm>

#include "component/component_commands.h"
#include "engine/base/file_io.h"
#include "engine/base/gbk.h"
#include "engine/base/ui_services.h"
#include "engine/frame/frame.h"
#include "engine/frame/protection_commands.h"
#include "engine/io/document_session.h"
#include "engine/io/document_view.h"
#include "engine/model/body_text_export.h"
#include "engine/model/headless_text_host.h"
#include "engine/model/named_cells.h"
#include "engine/model/native_file.h"
#include "engine/model/page_layout.h"
#include "engine/model/page_setup.h"
#include "engine/model/recalculation.h"
#include "engine/model/render_to_bitmap.h"
#include "engine/model/table_page.h"
#include "engine/model/vexa_data.h"
#include "engine/model/work_form.h"
#include "engine/objects/basic_obj.h"
#include "engine/pictures/image.h"
#include "engine/pictures/picture_file.h"
#include "engine/table/table_cell.h"
#include "engine/table/table_frame.h"
#include "engine/text/attribute_codes.h"
#include "engine/text/editing/text_editor.h"
#include "engine/text/font_size.h"
#include "engine/tools/text_format.h"
#include "engine/undo/page_background_record.h"
#include "engine/view/print_window.h"
#include "engine/view/table_view.h"
#include "engine/view/table_view_pane.h"
#include "engine/view_controller/page_commands.h"
#include "engine/view_controller/text_format_access.h"
#include "platform/font_faces.h"
#include "platform/image_target.h"
#include "platform/qt_font_metrics.h"
#include "platform/widgets/qt_text.h"

namespace vantre {

namespace {

namespace cc = component_cmd;

// Shown through the global UI, converted to GBK, whenever a handle is null.
constexpr char kNullInterfaceMessage[] = "指定的接口为空!";
constexpr char kDefaultFace[] = "宋体";
constexpr int kScreenDpi = 96;
// The value the control gives every picture it inserts from a file; the engine only stores it.
constexpr int32_t kPictureKeptValue = kNewImageKeptValue;

// The control's window: the frame fills it, and the keyboard focus given to it goes to the view.
class ComponentWindow : public QWidget {
 public:
  ComponentWindow(DocumentComponent& component, QWidget* parent)
      : QWidget(parent), component_(component) {
    // StrongFocus lets the window take the focus from both tabbing and clicking; focusInEvent then
    // passes it on to the view.
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  // The frame always covers the whole window.
  void resizeEvent(QResizeEvent* event) override {
    if (COFrame* frame = component_.frame())
      frame->setGeometry(0, 0, event->size().width(), event->size().height());
  }
  void focusInEvent(QFocusEvent*) override {
    if (CTableView* view = component_.ActiveView()) view->setFocus(Qt::OtherFocusReason);
  }

 private:
  DocumentComponent& component_;
};

// The system window colour as a COLORREF (0x00BBGGRR); white without a running application.
COLORREF WindowColour() {
  if (!QGuiApplication::instance()) return 0xFFFFFF;
  const QColor c = QGuiApplication::palette().color(QPalette::Base);
  // Packs the colour as 0x00BBGGRR: red 0x12, green 0x34 and blue 0x56 give 0x563412.
  return static_cast<COLORREF>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// The kind GetCurrentObjectKind reports for a class: 1 text frame, 2 table, 3 picture, 4 seal.
int KindOfObject(const CBasicObj& object) {
  // Order matters: a CTextFrame answers 1 before the table-number test. Any other object with a
  // table number of 0 or more counts as a table.
  const std::string_view name = object.GetClassInfo().name;
  if (name == "CTextFrame") return 1;
  if (name == "CTableFrame" || object.GetTableNumber() >= 0) return 2;
  if (name == "CImage" || name == "CWMFFrame" || name == "CPictureObj") return 3;
  if (name == "CSeal" || name == "CCircleSeal" || name == "CRectSeal") return 4;
  return 0;
}

}  // namespace

// The headless session is bound to the same document the frame later works on.
DocumentComponent::DocumentComponent()
    : doc_(std::make_unique<CVexaData>()),
      headless_view_(std::make_unique<HeadlessDocumentView>()),
      headless_session_(std::make_unique<DocumentSession>(*doc_, headless_view_.get())) {}

DocumentComponent::~DocumentComponent() {
  // The frame works on the component's document: it goes first.
  if (window_) delete window_.data();
}

QWidget* DocumentComponent::CreateWindow(QWidget* parent) {
  // A second call returns the existing window and ignores the new parent.
  if (window_) return window_;
  auto* window = new ComponentWindow(*this, parent);
  window_ = window;
  // Made at 0, 0, 200, 300 and then given the whole control.
  frame_raw_ = new COFrame(TableViewPaneFactory(), window, doc_.get());
  frame_guard_ = frame_raw_;
  frame_raw_->setGeometry(0, 0, 200, 300);
  frame_raw_->setGeometry(window->rect());
  InstallPrintCommands(*frame_raw_);
  // Settings stored while there was no frame are handed to it here, so property setters called
  // before CreateWindow still take effect.
  frame_raw_->set_context_menu_mode(context_menu_mode_);
  frame_raw_->set_user_menu_file(user_menu_file_);
  frame_raw_->LeaveKeysToHost(host_keys_);
  frame_raw_->SetRulerShown(true, hor_ruler_);
  frame_raw_->SetRulerShown(false, ver_ruler_);
  // states_changed_ is read each time the frame reports, so a handler installed later is still
  // called.
  frame_raw_->set_on_command_states([this] {
    if (states_changed_) states_changed_();
  });
  frame_raw_->set_control_sink(
      [this](int code, int key, unsigned flags, const std::string& text, const std::string& text2) {
        ComponentEvent event;
        event.code = code;
        event.key = key;
        // Events with code 16 always carry flag bit 1: flags 4 become 5.
        event.flags = code == 16 ? (flags | 1u) : flags;
        event.text = text;
        event.text2 = text2;
        Raise(event);
      });
  return window;
}

CTableView* DocumentComponent::ActiveView() const {
  COFrame* f = frame();
  if (!f) return nullptr;
  // Any pane that is not a TableViewPane counts as no view, and view-bound calls then answer 0 or
  // do nothing.
  auto* pane = dynamic_cast<TableViewPane*>(f->active_pane());
  return pane ? &pane->view() : nullptr;
}

DocumentSession& DocumentComponent::session() {
  // Once a frame exists, its session is used; the headless one is used only before that.
  if (COFrame* f = frame()) return f->session();
  return *headless_session_;
}

void DocumentComponent::Raise(const ComponentEvent& event) {
  if (event_handler_) event_handler_(event);
}

int DocumentComponent::SendToView(int id) {
  if (!ActiveView()) return 0;
  // Answers Send's success. With no view, nothing is sent and the answer is 0.
  return frame()->Send(id) ? 1 : 0;
}

CommandState DocumentComponent::QueryCommand(int id) const {
  // With no view, every command reads as disabled and unchecked.
  if (!ActiveView()) return {.enabled = false, .checked = false};
  return frame()->Query(id);
}

int DocumentComponent::CurrentPageNumber() const {
  CTableView* view = ActiveView();
  if (!view) return 0;
  const CWorkForm* sheet = doc_->current_sheet();
  if (!sheet) return 0;
  const CTablePage* page = view->CurrentPage();
  // Searches the current sheet for the view's page by position. A page that is not found gives 1
  // when the sheet has any pages and 0 when it has none.
  for (int i = 0; i < sheet->PageCount(); ++i) {
    if (sheet->PageAt(i) == page) return i + 1;
  }
  return sheet->PageCount() > 0 ? 1 : 0;
}

bool DocumentComponent::CheckHandle(ComponentInterface h) {
  if (!h.IsNull()) return true;
  Ui().ShowMessage(Utf8ToGbk(kNullInterfaceMessage), MessageIcon::Error);
  return false;
}

int DocumentComponent::SendChecked(ComponentInterface h, int id) {
  // kNullInterface is kept apart from 0, so hosts can tell a null handle from a refused command.
  if (!CheckHandle(h)) return kNullInterface;
  return SendToView(id);
}

std::vector<CBasicObj*> DocumentComponent::SelectedObjects() const {
  CTableView* view = ActiveView();
  return view ? view->Selection() : std::vector<CBasicObj*>{};
}

// --- Properties ---

bool DocumentComponent::ShowHorizontalRuler() const {
  // With a frame, the frame's own state is answered. The setters store the value as well, so it
  // carries over into CreateWindow.
  return frame() ? frame()->horizontal_ruler_shown() : hor_ruler_;
}

void DocumentComponent::SetShowHorizontalRuler(bool shown) {
  hor_ruler_ = shown;
  if (COFrame* f = frame()) f->SetRulerShown(true, shown);
}

bool DocumentComponent::ShowVerticalRuler() const {
  return frame() ? frame()->vertical_ruler_shown() : ver_ruler_;
}

void DocumentComponent::SetShowVerticalRuler(bool shown) {
  ver_ruler_ = shown;
  if (COFrame* f = frame()) f->SetRulerShown(false, shown);
}

void DocumentComponent::LeaveKeysToHost(std::vector<std::string> keys) {
  host_keys_ = std::move(keys);
  if (COFrame* f = frame()) f->LeaveKeysToHost(host_keys_);
}

void DocumentComponent::SetContextMenuMode(int mode) {
  context_menu_mode_ = mode;
  if (COFrame* f = frame()) f->set_context_menu_mode(mode);
}

// --- Document and file ---

int DocumentComponent::OpenDocument(const std::string& path, const std::string& password,
                                    std::optional<bool> flagA, std::optional<bool> flagB) {
  // Only the presence of each flag counts: an unset flag passes true, and any value, true or
  // false, passes false.
  const bool opened =
      session().OpenDocumentFile(path, password, !flagA.has_value(), !flagB.has_value());
  // The frame resynchronises whether or not the open succeeded.
  if (COFrame* f = frame()) f->SyncWithDocument();
  return opened ? 1 : 0;
}

int DocumentComponent::SaveDocument(const std::string& path) {
  ComponentEvent before;
  // Code 9 is raised before every attempt, code 10 only after a successful save.
  before.code = 9;
  Raise(before);
  // The session clears the foreign origin for a new path, asks for a native name while it is
  // set, and on success makes the path the document's own and clears the modified flag.
  if (!session().SaveDocument(path)) return 0;
  ComponentEvent after;
  after.code = 10;
  Raise(after);
  return 1;
}

int DocumentComponent::SaveDocumentCopy(const std::string& path) {
  // The session's writers keep the document's own path and modified flag; a ".txt" name gets the
  // body text, as its kind says.
  std::string target = path;
  return session().WriteCopy(target) ? 1 : 0;
}

int DocumentComponent::SaveTextCopy(const std::string& path) {
  return session().WriteTextCopy(path) ? 1 : 0;
}

void DocumentComponent::NewDocument() {
  // With a frame, the new document goes through the frame's own command; without one, through the
  // headless session.
  if (COFrame* f = frame()) {
    f->ExecuteCommand(cmd::kFileNew);
    return;
  }
  headless_session_->NewDocumentCommand();
}

int DocumentComponent::IsModified() const { return doc_->modified() ? 1 : 0; }

// Only the flag is cleared; the content stays as edited.
void DocumentComponent::DiscardChanges() { doc_->SetModified(false); }

int DocumentComponent::SaveToFtp(const std::string& server, const std::string& remoteName,
                                 const std::string& user, const std::string& password) {
  FtpServer& ftp = session().ftp_server();
  // The whole FTP setting, address included, is restored whether or not the upload succeeded.
  const FtpServer kept = ftp;
  ftp.address = server;
  ftp.user = user;
  ftp.password = password;
  const bool uploaded = session().SaveToFtp(remoteName);
  // The user and password are forgotten after the call.
  ftp = kept;
  return uploaded ? 1 : 0;
}

// Answers 0 only when the protection's password was not given: a cancelled dialog counts as done.
int DocumentComponent::ProtectDocument() {
  // Answers 0 when there is no frame or the command is disabled.
  if (!frame() || !QueryCommand(cmd::kProtectDocument).enabled) return 0;
  return ProtectDocumentOn(*frame()) == ProtectionOutcome::kRefused ? 0 : 1;
}
void DocumentComponent::SetFilePassword() { SendToView(cmd::kFilePassword); }
int DocumentComponent::ShowDocumentInfo() { return SendToView(cmd::kFileInfo); }

void DocumentComponent::Print(bool ownDialog) {
  // The choice is stored before the command is sent.
  use_own_print_dialog_ = ownDialog;
  SendToView(cmd::kPrint);
}

void DocumentComponent::PrintPreview() { SendToView(cmd::kPrintPreview); }
void DocumentComponent::PrintSetup() { SendToView(cmd::kPrintSetup); }

// --- Editing ---

int DocumentComponent::Undo() { return SendToView(cmd::kEditUndo); }
int DocumentComponent::Redo() { return SendToView(cmd::kEditRedo); }
int DocumentComponent::Cut() { return SendToView(cmd::kEditCut); }
int DocumentComponent::Copy() { return SendToView(cmd::kEditCopy); }
int DocumentComponent::Paste() { return SendToView(cmd::kEditPaste); }
int DocumentComponent::DeleteSelection() { return SendToView(cmd::kEditDelete); }
int DocumentComponent::SelectAll() { return SendToView(cmd::kEditSelectAll); }
int DocumentComponent::Find() { return SendToView(cmd::kEditFind); }
int DocumentComponent::Replace() { return SendToView(cmd::kEditReplace); }
int DocumentComponent::InsertDateTime() { return SendToView(cmd::kInsertDateTime); }
int DocumentComponent::PageNumberDialog() { return SendToView(cmd::kPageNumber); }
int DocumentComponent::InsertSymbol() { return SendToView(cmd::kInsertSymbol); }
int DocumentComponent::FillData() { return SendToView(cmd::kFillData); }

// --- Character and paragraph format ---
// The getters read the view's text tool or current object; the setters follow the format commands'
// rules (text_format_access.h) and give the view the keyboard focus afterwards.

namespace {

SheetController* ControllerOf(CTableView* view) { return view ? &view->controller() : nullptr; }

void FocusView(CTableView* view) {
  if (view) view->setFocus(Qt::OtherFocusReason);
}

}  // namespace

CharFormatRecord DocumentComponent::GetCharFormat() const {
  CharFormatRecord record;
  SheetController* controller = ControllerOf(ActiveView());
  if (!controller) {
    // With no view, the record holds the default size in points and the default face in GBK; every
    // style flag stays 0.
    record.size = PointsOfSizeCode(kDefaultFontNum);
    record.face = Utf8ToGbk(kDefaultFace);
    return record;
  }
  const CharFormat format = FormatAtCaret(*controller);
  // Any weight other than normal reads as bold.
  record.bold = format.Weight != kNormalWeight ? 1 : 0;
  record.italic = format.Italic != 0 ? 1 : 0;
  record.strikeout = format.DeleteLine != 0 ? 1 : 0;
  record.underline = format.UnderLine != 0 ? 1 : 0;
  // Named size codes become points: -3 gives 24.
  record.size = PointsOfSizeCode(format.FontNum);
  record.face = format.FontName;
  return record;
}

void DocumentComponent::SetCharFormat(const CharFormatRecord& record) {
  // An invalid size, such as 4, drops only the size: the styles and face are still applied, and
  // then the error is shown. With no view, nothing changes but the message still appears.
  const bool validSize = IsValidFontSize(record.size);
  if (SheetController* controller = ControllerOf(ActiveView())) {
    std::vector<CharAttribute> values = {
        {kAttrWeight, record.bold ? 700 : kNormalWeight, {}},
        {kAttrItalic, record.italic ? 1 : 0, {}},
        {kAttrUnderLine, record.underline ? 1 : 0, {}},
        {kAttrDeleteLine, record.strikeout ? 1 : 0, {}},
    };
    // The size goes in as given, not as points, so a named code such as -3 stays -3.
    if (validSize) values.push_back({kAttrFontNum, record.size, {}});
    // An empty face leaves the font name as it is.
    if (!record.face.empty()) values.push_back({kAttrFontName, 0, record.face});
    SetCharValuesOf(*controller, values);
    FocusView(ActiveView());
  }
  if (!validSize) Ui().ShowMessage(Utf8ToGbk(kInvalidFontSizeMessage), MessageIcon::Error);
}

std::vector<std::string> DocumentComponent::GetFontNames() const {
  std::vector<std::string> names;
  // Qt's family names are converted to GBK, the encoding of the record's face.
  for (const QString& family : ChoosableFaceNames()) names.push_back(ToGbk(family));
  return names;
}

void DocumentComponent::ChooseTextColour(uint32_t colourOrDialog) {
  // The value 1 opens the colour dialog; any other value is applied directly as a COLORREF.
  if (colourOrDialog == 1) {
    SendToView(cmd::kTextColor);
  } else if (SheetController* controller = ControllerOf(ActiveView())) {
    SetCharValuesOf(*controller, {{kAttrFontColor, static_cast<int32_t>(colourOrDialog), {}}});
  }
  // The view gets the focus back even when there was no controller.
  FocusView(ActiveView());
}

int DocumentComponent::GetShading() const {
  SheetController* controller = ControllerOf(ActiveView());
  // Shading reads as 1 only when the background is exactly kShadingColour; any other background
  // reads as 0.
  return controller && FormatAtCaret(*controller).SenGroundColor == kShadingColour ? 1 : 0;
}

void DocumentComponent::SetShading(int flag) {
  SheetController* controller = ControllerOf(ActiveView());
  if (!controller) return;
  const COLORREF colour = flag ? kShadingColour : kNoBackground;
  SetCharValuesOf(*controller, {{kAttrSenGroundColor, static_cast<int32_t>(colour), {}}});
  FocusView(ActiveView());
}

int DocumentComponent::GrowFont() { return SendToView(cmd::kFontLarger); }
int DocumentComponent::ShrinkFont() { return SendToView(cmd::kFontSmaller); }

int DocumentComponent::GetAlignment() const {
  SheetController* controller = ControllerOf(ActiveView());
  return controller ? ParagraphAtCaret(*controller).Alignment : 0;
}

void DocumentComponent::SetAlignment(int alignment) {
  SheetController* controller = ControllerOf(ActiveView());
  // An alignment outside kAlignLeft to kAlignFullJustify is ignored without a message.
  if (!controller || alignment < kAlignLeft || alignment > kAlignFullJustify) return;
  SetRowValueOf(*controller, kAttrAlignment, alignment);
  FocusView(ActiveView());
}

int DocumentComponent::GetFirstLineIndent() const {
  SheetController* controller = ControllerOf(ActiveView());
  // Any non-zero indent reads as 1. Setting 1 applies kFirstLineIndentCharacters, and 0 removes
  // the indent.
  return controller && ParagraphAtCaret(*controller).FirstLineIndent != 0 ? 1 : 0;
}

void DocumentComponent::SetFirstLineIndent(int flag) {
  SheetController* controller = ControllerOf(ActiveView());
  if (!controller) return;
  SetRowValueOf(*controller, kAttrFirstLineIndent, flag ? kFirstLineIndentCharacters : 0);
  FocusView(ActiveView());
}

int DocumentComponent::GetScript() const {
  SheetController* controller = ControllerOf(ActiveView());
  return controller ? FormatAtCaret(*controller).SenType : 0;
}

void DocumentComponent::SetScript(int script) {
  SheetController* controller = ControllerOf(ActiveView());
  // Only scripts 0 to 2 are accepted; others are ignored.
  if (!controller || script < 0 || script > 2) return;
  SetCharValuesOf(*controller, {{kAttrSenType, script, {}}});
  FocusView(ActiveView());
}

int DocumentComponent::FontDialog() { return SendToView(cmd::kFontDialog); }
int DocumentComponent::ParagraphDialog() { return SendToView(cmd::kParagraphDialog); }

// --- View ---

int DocumentComponent::GetZoom() const {
  CTableView* view = ActiveView();
  // 100 when there is no view.
  return view ? view->zoom_percent() : 100;
}

void DocumentComponent::SetZoom(int percent) {
  // Percentages outside 10 to 400 are ignored, not clamped.
  if (percent < 10 || percent > 400) return;
  if (CTableView* view = ActiveView()) view->SetZoomMode(1, percent);
}

// --- Objects ---

int DocumentComponent::InsertObject(ComponentInterface h, int kind) {
  if (!CheckHandle(h)) return kNullInterface;
  // A kind outside the table answers 0 without sending anything.
  if (kind < 0 || kind >= static_cast<int>(std::size(cc::kInsertObjectCommands))) return 0;
  return SendToView(cc::kInsertObjectCommands[kind]);
}

int DocumentComponent::InsertPictureFile(ComponentInterface h, int x1, int y1, int x2, int y2,
                                         const std::string& path) {
  if (!CheckHandle(h)) return kNullInterface;
  if (path.empty()) return 0;
  // The four coordinates become the picture's rectangle.
  PictureFileObject made = MakePictureObject(path, {x1, y1, x2, y2}, kPictureKeptValue);
  if (!made.object) {
    // A metafile that cannot be opened is told; any other failure inserts nothing silently.
    if (made.file_error) {
      Ui().ShowMessage(NativeReadErrorMessage(made.file_error, path), MessageIcon::Warning);
    }
    return 0;
  }
  // With a view, PlaceNewObject decides the result. Without one, the picture is added to the first
  // page of the current sheet, unless the document is protected.
  if (CTableView* view = ActiveView()) {
    return view->controller().PlaceNewObject(std::move(made.object)) ? 1 : 0;
  }
  CWorkForm* sheet = doc_->current_sheet();
  CTablePage* page = sheet ? sheet->PageAt(0) : nullptr;
  if (!page || doc_->ProtectMode != 0) return 0;
  page->AddObject(nullptr, std::move(made.object));
  doc_->SetModified(true);
  return 1;
}

int DocumentComponent::AlignLeft(ComponentInterface h) {
  return SendChecked(h, cmd::kObjectAlignLeft);
}
int DocumentComponent::AlignRight(ComponentInterface h) {
  return SendChecked(h, cmd::kObjectAlignRight);
}
int DocumentComponent::AlignTop(ComponentInterface h) {
  return SendChecked(h, cmd::kObjectAlignTop);
}
int DocumentComponent::AlignBottom(ComponentInterface h) {
  return SendChecked(h, cmd::kObjectAlignBottom);
}
int DocumentComponent::CenterHorizontally(ComponentInterface h) {
  return SendChecked(h, cmd::kCenterHorizontally);
}
int DocumentComponent::CenterVertically(ComponentInterface h) {
  return SendChecked(h, cmd::kCenterVertically);
}
int DocumentComponent::EqualHorizontalSpacing(ComponentInterface h) {
  return SendChecked(h, cmd::kEqualHorizontalSpacing);
}
int DocumentComponent::EqualVerticalSpacing(ComponentInterface h) {
  return SendChecked(h, cmd::kEqualVerticalSpacing);
}
int DocumentComponent::ObjectProperties(ComponentInterface h) {
  return SendChecked(h, cmd::kObjectProperties);
}
int DocumentComponent::LockSelectionAbsolute(ComponentInterface h) {
  return SendChecked(h, cmd::kAbsoluteLock);
}
int DocumentComponent::BringToTop(ComponentInterface h) { return SendChecked(h, cmd::kBringToTop); }
int DocumentComponent::SendToBottom(ComponentInterface h) {
  return SendChecked(h, cmd::kSendToBottom);
}
int DocumentComponent::MoveUpOneLayer(ComponentInterface h) {
  return SendChecked(h, cmd::kMoveUpOneLayer);
}
int DocumentComponent::MoveDownOneLayer(ComponentInterface h) {
  return SendChecked(h, cmd::kMoveDownOneLayer);
}
int DocumentComponent::SameWidth(ComponentInterface h) { return SendChecked(h, cmd::kSameWidth); }
int DocumentComponent::SameHeight(ComponentInterface h) { return SendChecked(h, cmd::kSameHeight); }
int DocumentComponent::SameSize(ComponentInterface h) { return SendChecked(h, cmd::kSameSize); }
int DocumentComponent::Group(ComponentInterface h) { return SendChecked(h, cmd::kGroup); }
int DocumentComponent::Ungroup(ComponentInterface h) { return SendChecked(h, cmd::kUngroup); }

int DocumentComponent::LockSelection(ComponentInterface h, int flag) {
  if (!CheckHandle(h)) return kNullInterface;
  const std::vector<CBasicObj*> selected = SelectedObjects();
  // Any non-zero flag locks. The document is marked modified only when something was selected.
  for (CBasicObj* object : selected) object->SetLock(flag ? 1 : 0);
  if (!selected.empty()) doc_->SetModified();
  return selected.empty() ? 0 : 1;
}

int DocumentComponent::GetCurrentObjectKind(ComponentInterface h) const {
  if (!CheckHandle(h)) return kNullInterface;
  const std::vector<CBasicObj*> selected = SelectedObjects();
  // Only the first selected object decides the kind.
  return selected.empty() ? 0 : KindOfObject(*selected.front());
}

int DocumentComponent::HasSelection(ComponentInterface h) const {
  if (!CheckHandle(h)) return kNullInterface;
  return SelectedObjects().empty() ? 0 : 1;
}

int DocumentComponent::HasTwoSelected(ComponentInterface h) const {
  if (!CheckHandle(h)) return kNullInterface;
  return SelectedObjects().size() > 1 ? 1 : 0;
}

int DocumentComponent::HasThreeSelected(ComponentInterface h) const {
  if (!CheckHandle(h)) return kNullInterface;
  return SelectedObjects().size() > 2 ? 1 : 0;
}

namespace {

// Where the one selected object lies in its page's drawing order: -1 without exactly one selected.
struct LayerPlace {
  bool single = false;
  bool topmost = false;
  bool bottommost = false;
};

// The page's object list runs from bottom to top of the drawing order. An object alone on its page
// is both topmost and bottommost, so neither bring-to-top nor send-to-bottom is offered.
LayerPlace PlaceOfSingle(const std::vector<CBasicObj*>& selected) {
  LayerPlace place;
  if (selected.size() != 1 || !selected.front()->page()) return place;
  const auto& objects = selected.front()->page()->objects();
  place.single = !objects.empty();
  place.bottommost = !objects.empty() && objects.front().get() == selected.front();
  place.topmost = !objects.empty() && objects.back().get() == selected.front();
  return place;
}

}  // namespace

int DocumentComponent::CanBringToTop(ComponentInterface h) const {
  if (!CheckHandle(h)) return kNullInterface;
  const LayerPlace place = PlaceOfSingle(SelectedObjects());
  return place.single && !place.topmost ? 1 : 0;
}

int DocumentComponent::CanSendToBottom(ComponentInterface h) const {
  if (!CheckHandle(h)) return kNullInterface;
  const LayerPlace place = PlaceOfSingle(SelectedObjects());
  return place.single && !place.bottommost ? 1 : 0;
}

int DocumentComponent::CanMoveDown(ComponentInterface h) const {
  if (!CheckHandle(h)) return kNullInterface;
  const std::vector<CBasicObj*> selected = SelectedObjects();
  const LayerPlace place = PlaceOfSingle(selected);
  if (!place.single || place.bottommost) return 0;
  // A chart can never be moved down, even when it is not bottommost.
  return selected.front()->GetClassInfo().name == std::string_view("CChartObj") ? 0 : 1;
}

// --- Pages and sheets ---

int DocumentComponent::EditHeader(ComponentInterface h) { return SendChecked(h, cmd::kHeader); }
int DocumentComponent::EditFooter(ComponentInterface h) { return SendChecked(h, cmd::kFooter); }
int DocumentComponent::AddBlankPage(ComponentInterface h) {
  return SendChecked(h, cmd::kInsertPageAfter);
}
int DocumentComponent::DeletePage(ComponentInterface h) { return SendChecked(h, cmd::kDeletePage); }

int DocumentComponent::DeleteTrailingEmptyPages(ComponentInterface h) {
  if (!CheckHandle(h)) return kNullInterface;
  CWorkForm* sheet = doc_->current_sheet();
  // No current sheet, or a protected document, answers 0.
  if (!sheet || doc_->ProtectMode != 0) return 0;
  // When the view shows this sheet, the controller does the deletion and the view is repainted.
  if (CTableView* view = ActiveView(); view && &view->controller().Sheet() == sheet) {
    const bool done = vantre::DeleteTrailingEmptyPages(view->controller());
    view->update();
    return done ? 1 : 0;
  }
  // Otherwise the empty trailing pages are removed straight from the sheet and the rest renewed.
  // The answer is 1 even when no page was empty.
  const std::vector<int> empty = TrailingEmptyPages(*sheet);
  for (int index : empty) sheet->RemovePage(sheet->PageAt(index));
  if (!empty.empty()) {
    RenewPages(*sheet, nullptr);
    doc_->SetModified(true);
  }
  return 1;
}

int DocumentComponent::GetPageCount(ComponentInterface h) const {
  if (!CheckHandle(h)) return kNullInterface;
  const CWorkForm* sheet = doc_->current_sheet();
  return sheet ? sheet->PageCount() : 0;
}

int DocumentComponent::SetPageBackground(ComponentInterface h, const std::string& picturePath,
                                         int mode) {
  if (!CheckHandle(h)) return kNullInterface;
  CWorkForm* sheet = doc_->current_sheet();
  // A change of the pages like any other: refused while the document is protected.
  if (!sheet || doc_->ProtectMode != 0 || mode < kPictureCentred || mode > kPictureStretched)
    return 0;
  std::optional<CDibmap> picture = LoadPictureFile(picturePath);
  if (!picture) return 0;
  auto image = std::make_unique<CImage>();
  image->SetPicture(nullptr, std::move(*picture));
  image->set_picture_mode(mode);
  if (CTableView* view = ActiveView(); view && &view->controller().Sheet() == sheet) {
    // One undo step in the view's history.
    ReplacePageBackground(view->controller(), view->controller().Undo(), std::move(image));
    view->update();
    return 1;
  }
  // Without a matching view, the picture replaces the background directly, with no undo step.
  sheet->SetBackPicture(std::move(image));
  doc_->SetModified(true);
  return 1;
}

int DocumentComponent::ExportPageImage(ComponentInterface h, const std::string& path, int page,
                                       int scale, bool mirror) {
  if (!CheckHandle(h)) return kNullInterface;
  CWorkForm* sheet = doc_->current_sheet();
  // page counts from 1; page 1 is index 0.
  const int index = page - 1;
  if (path.empty() || !sheet || index < 0 || index >= sheet->PageCount()) return 0;
  // The scale is clamped, not refused: 5 becomes 10 and 500 becomes 400.
  scale = std::clamp(scale, 10, 400);
  QtFontMetrics metrics;
  HeadlessTextHost host(*doc_, metrics);
  LayoutSheet(host, *sheet);
  // Checked again, because layout can change the page count.
  if (index >= sheet->PageCount()) return 0;
  const COLORREF background = WindowColour();
  const RasterTargetFactory factory = ImageTargetFactory(background);
  std::optional<RasterImage> picture =
      RenderToBitmap(*sheet->PageAt(index), scale, kScreenDpi, factory, &host);
  // A failed render and a failed write both give the same write-error message.
  if (!picture || !WriteBmpFile(*picture, kScreenDpi, mirror, path)) {
    Ui().ShowMessage(Utf8ToGbk(path + " : Write file error!"), MessageIcon::Error);
    return 0;
  }
  return 1;
}

int DocumentComponent::PageSetup(ComponentInterface h) { return SendChecked(h, cmd::kPageSetup); }

int DocumentComponent::InsertSheet(ComponentInterface h, int where) {
  if (!CheckHandle(h)) return kNullInterface;
  // 0 inserts at the end and 2 after the current sheet; any other value, 1 included, answers 0.
  if (where == 0) return SendToView(cmd::kInsertSheetAtEnd);
  if (where == 2) return SendToView(cmd::kInsertSheetAfter);
  return 0;
}

int DocumentComponent::PasteSheet(ComponentInterface h, int where) {
  if (!CheckHandle(h)) return kNullInterface;
  if (where == 0) return SendToView(cmd::kPasteSheetAtEnd);
  if (where == 2) return SendToView(cmd::kPasteSheetAfter);
  return 0;
}

int DocumentComponent::CopySheet(ComponentInterface h) { return SendChecked(h, cmd::kCopySheet); }
int DocumentComponent::DeleteSheet(ComponentInterface h) {
  return SendChecked(h, cmd::kDeleteSheet);
}
int DocumentComponent::RenameSheet(ComponentInterface h) {
  return SendChecked(h, cmd::kRenameSheet);
}

// --- Tables ---

int DocumentComponent::DrawTable(ComponentInterface h) { return SendChecked(h, cmd::kDrawTable); }
int DocumentComponent::EraseTableLines(ComponentInterface h) {
  return SendChecked(h, cmd::kEraseTableLines);
}
int DocumentComponent::MergeCells(ComponentInterface h) { return SendChecked(h, cmd::kMergeCells); }
int DocumentComponent::SplitCell(ComponentInterface h) { return SendChecked(h, cmd::kSplitCell); }
int DocumentComponent::SplitTableHorizontally(ComponentInterface h) {
  return SendChecked(h, cmd::kSplitTableHorizontally);
}
int DocumentComponent::SplitTableVertically(ComponentInterface h) {
  return SendChecked(h, cmd::kSplitTableVertically);
}

int DocumentComponent::MergeTablesHorizontally(ComponentInterface h) {
  // The view is repainted whatever the merge answered.
  const int result = SendChecked(h, cmd::kMergeTablesHorizontally);
  if (CTableView* view = ActiveView()) view->update();
  return result;
}

int DocumentComponent::MergeTablesVertically(ComponentInterface h) {
  const int result = SendChecked(h, cmd::kMergeTablesVertically);
  if (CTableView* view = ActiveView()) view->update();
  return result;
}

int DocumentComponent::InsertRow(ComponentInterface h, int where) {
  if (!CheckHandle(h)) return kNullInterface;
  // 1 inserts before; any other value inserts after.
  return SendToView(where == 1 ? cmd::kInsertRowBefore : cmd::kInsertRowAfter);
}

int DocumentComponent::InsertColumn(ComponentInterface h, int where) {
  if (!CheckHandle(h)) return kNullInterface;
  // Only 1 and 2 are accepted for columns.
  if (where == 1) return SendToView(cmd::kInsertColumnBefore);
  if (where == 2) return SendToView(cmd::kInsertColumnAfter);
  return 0;
}

int DocumentComponent::DeleteRow(ComponentInterface h) {
  if (!CheckHandle(h)) return kNullInterface;
  // The command is sent only when exactly one cell is active and the table has more than one row.
  return CanDeleteRow(h) == 1 ? SendToView(cmd::kDeleteRow) : 0;
}

int DocumentComponent::DeleteColumn(ComponentInterface h) {
  if (!CheckHandle(h)) return kNullInterface;
  return CanDeleteColumn(h) == 1 ? SendToView(cmd::kDeleteColumn) : 0;
}

int DocumentComponent::EqualRowHeights(ComponentInterface h) {
  return SendChecked(h, cmd::kEqualRowHeights);
}
int DocumentComponent::EqualColumnWidths(ComponentInterface h) {
  return SendChecked(h, cmd::kEqualColumnWidths);
}
int DocumentComponent::SortTable(ComponentInterface h) { return SendChecked(h, cmd::kSortTable); }
int DocumentComponent::TableFormat(ComponentInterface h) {
  return SendChecked(h, cmd::kTableFormat);
}
int DocumentComponent::InputFormula(ComponentInterface h) {
  return SendChecked(h, cmd::kInputFormula);
}
int DocumentComponent::InsertCellComment(ComponentInterface h) {
  return SendChecked(h, cmd::kInsertCellComment);
}

int DocumentComponent::FillCells(ComponentInterface h, int mode) {
  if (!CheckHandle(h)) return kNullInterface;
  static constexpr int kFills[4] = {cmd::kFillAutomatic, cmd::kFillRepeat, cmd::kFillArithmetic,
                                    cmd::kFillGeometric};
  // Modes 0 to 3 are automatic, repeat, arithmetic and geometric fill; other modes answer 0.
  if (mode < 0 || mode > 3) return 0;
  return SendToView(kFills[mode]);
}

int DocumentComponent::ViewFillSequence(ComponentInterface h) {
  return SendChecked(h, cmd::kViewFillSequence);
}

// Tables are not part of the view yet: no table is ever current, so the queries find nothing. The
// cell commands reach cells by their aliases.
int DocumentComponent::SetCellVerticalAlignment(ComponentInterface h, const std::string& alias,
                                                int n) {
  if (!CheckHandle(h)) return kNullInterface;
  // n outside 0 to 2 answers 0. An empty alias applies the command to the current cells; a named
  // cell is changed directly and then reflowed and recalculated.
  if (n < 0 || n > 2) return 0;
  if (alias.empty()) {
    static constexpr int kCellAlign[3] = {cmd::kCellTop, cmd::kCellMiddle, cmd::kCellBottom};
    return SendToView(kCellAlign[n]);
  }
  CTableCell* cell = CellByAlias(alias);
  if (!cell) return 0;
  cell->SetVerAlignment(nullptr, n);
  AfterCellsChanged({cell});
  return 1;
}

// The queries about the current table and its cells.
namespace {

// The current table is the first selected object, when that object is a CTableFrame.
const CTableFrame* CurrentTableOf(CTableView* view) {
  if (!view) return nullptr;
  const std::vector<CBasicObj*>& selection = view->controller().Selection();
  return selection.empty() ? nullptr : DynamicCast<CTableFrame>(selection.front());
}

bool OneCellActive(const CTableFrame* t) {
  return t && t->ActiveCell() && t->selectedCells.size() == 1;
}

}  // namespace

// Defines a const query that checks the handle and then evaluates `test` with t as the current
// table, or null.
#define VANTRE_TABLE_STATE(Name, test)                      \
  int DocumentComponent::Name(ComponentInterface h) const { \
    if (!CheckHandle(h)) return kNullInterface;             \
    const CTableFrame* t = CurrentTableOf(ActiveView());    \
    return (test) ? 1 : 0;                                  \
  }
VANTRE_TABLE_STATE(IsTableCurrent, t != nullptr)
VANTRE_TABLE_STATE(HasSingleCell, OneCellActive(t))
VANTRE_TABLE_STATE(HasCellRange, t && t->selectedCells.size() > 1)
VANTRE_TABLE_STATE(CanDeleteRow, OneCellActive(t) && t->RowCount() > 1)
VANTRE_TABLE_STATE(CanDeleteColumn, OneCellActive(t) && t->ColumnCount() > 1)
#undef VANTRE_TABLE_STATE

#define VANTRE_TABLE_QUERY(Name)                            \
  int DocumentComponent::Name(ComponentInterface h) const { \
    if (!CheckHandle(h)) return kNullInterface;             \
    return 0;                                               \
  }
VANTRE_TABLE_QUERY(CanSplitTableHorizontally)
VANTRE_TABLE_QUERY(CanSplitTableVertically)
VANTRE_TABLE_QUERY(CanMergeTablesHorizontally)
VANTRE_TABLE_QUERY(CanMergeTablesVertically)
VANTRE_TABLE_QUERY(CanFillCells)
#undef VANTRE_TABLE_QUERY

// --- Data binding: the sheet's field names and the cells named by them ---

int DocumentComponent::SetFieldNames(ComponentInterface h, const std::string& list) {
  if (!CheckHandle(h)) return kNullInterface;
  // operator[] creates the entry for the current sheet when it is missing, and any earlier names
  // are replaced.
  std::vector<std::string>& names = field_names_[doc_->current_sheet()];
  names.clear();
  // "|a|b|" and "a|b" give the same names; empty pieces are no names.
  size_t start = 0;
  // "<= size" also handles the piece after the last bar. "|a||b|" skips the empty piece at 0,
  // takes "a", skips the empty piece at 3, takes "b", and ends once start reaches 7.
  while (start <= list.size()) {
    size_t bar = list.find('|', start);
    if (bar == std::string::npos) bar = list.size();
    if (bar > start) names.push_back(list.substr(start, bar - start));
    start = bar + 1;
  }
  return 1;
}

std::vector<std::string> DocumentComponent::FieldNames() const {
  auto at = field_names_.find(doc_->current_sheet());
  // Returns a copy; a sheet without names gives an empty list.
  return at == field_names_.end() ? std::vector<std::string>{} : at->second;
}

CTableCell* DocumentComponent::CellByAlias(const std::string& alias) const {
  const CWorkForm* sheet = doc_->current_sheet();
  // Aliases are looked up only within the current sheet.
  return sheet ? FindCellByAlias(*doc_, *sheet, alias) : nullptr;
}

std::string DocumentComponent::GetCellValue(ComponentInterface h, const std::string& alias) const {
  // A null handle gives an empty string, because a string answer cannot carry kNullInterface.
  if (!CheckHandle(h)) return {};
  const CTableCell* cell = CellByAlias(alias);
  return cell ? cell->GetText() : std::string();
}

int DocumentComponent::SetCellValue(ComponentInterface h, const std::string& alias,
                                    const std::string& text) {
  if (!CheckHandle(h)) return kNullInterface;
  CTableCell* cell = CellByAlias(alias);
  if (!cell) return 0;
  // A host's line break is the paragraph mark of the cell's text.
  std::string value;
  // "a\r\nb" becomes "a\rb", and a lone "\n" becomes "\r". A lone "\r" is kept.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    value.push_back(text[i] == '\n' ? '\r' : text[i]);
  }
  EnterCellValue(*cell, value);
  AfterCellsChanged({cell});
  return 1;
}

int DocumentComponent::SetCellKind(ComponentInterface h, const std::string& alias, int kind) {
  if (!CheckHandle(h)) return kNullInterface;
  CTableCell* cell = CellByAlias(alias);
  if (!cell) return 0;
  // The kind is stored as int16_t. The empty list skips reflow and recalculation but still marks
  // the document modified and repaints.
  cell->controlKind = static_cast<int16_t>(kind);
  AfterCellsChanged({});
  return 1;
}

void DocumentComponent::AfterCellsChanged(const std::vector<CTableCell*>& cells) {
  SheetController* controller = ControllerOf(ActiveView());
  // Cells are reflowed only when a view supplies a layout host; recalculation still runs, with a
  // null host.
  TextHost* host = controller ? controller->LayoutHost() : nullptr;
  if (host) {
    for (CTableCell* cell : cells) cell->ReflowFrom(*host, 0, false);
  }
  if (!cells.empty()) RecalculationOf(*doc_).CellsChanged(cells, Ui(), host);
  doc_->SetModified(true);
  if (CTableView* view = ActiveView()) view->update();
}

// --- Revision marks ---

int DocumentComponent::IsTrackingRevisions(ComponentInterface h) const {
  if (!CheckHandle(h)) return kNullInterface;
  return doc_->DocumentInfo().TrackRevisions ? 1 : 0;
}

int DocumentComponent::SetTrackRevisions(ComponentInterface h, int flag) {
  if (!CheckHandle(h)) return kNullInterface;
  // Any non-zero flag turns tracking on.
  doc_->SetTrackRevisions(flag != 0);
  return 1;
}

// Accepting needs the revision engine in the view's text tool, not built yet.
int DocumentComponent::AcceptCurrentRevision(ComponentInterface h) {
  if (!CheckHandle(h)) return kNullInterface;
  // Always answers 0 for a non-null handle.
  return 0;
}

int DocumentComponent::AcceptRejectRevisions(ComponentInterface h) {
  return SendChecked(h, cmd::kAcceptRevisions);
}

}  // namespace vantre
