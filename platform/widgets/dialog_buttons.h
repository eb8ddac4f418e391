// The buttons every dialog of the component ends with.
#pragma once

class QDialog;
class QDialogButtonBox;

namespace vantre {

// "确定" (the default button) and "取消"; Cancel rejects the dialog, OK is the caller's to connect.
QDialogButtonBox* OkCancelButtons(QDialog* dialog);

}  // namespace vantre
