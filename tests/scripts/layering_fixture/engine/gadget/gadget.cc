#include <QWidget>  // violation: <QWidget> is Qt, which fx_gadget below the view may not use
