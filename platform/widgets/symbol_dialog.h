// The symbol dialog: a grid of characters the dialog paints itself, the sets chosen by tabs below
// it, and "其它", which opens the system's character map. Releasing the button over a filled cell
// chooses its character; OK answers the last one chosen.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QTabBar;

namespace vantre {

// The grid: 9 x 10 cells one pixel apart on a white field with a sunken edge; the cell under the
// pointer is framed in dark blue and the chosen one is highlighted.
class SymbolGrid : public QWidget {
 public:
  explicit SymbolGrid(QWidget* parent = nullptr);

  void SetSet(int set);
  int set() const { return set_; }
  int hovered() const { return hovered_; }
  // The chosen cell; -1 before a choice.
  int chosen() const { return chosen_; }
  void set_on_chosen(std::function<void()> onChosen) { on_chosen_ = std::move(onChosen); }
  void set_on_activated(std::function<void()> onActivated) {
    on_activated_ = std::move(onActivated);
  }
  // The centre of cell `cell` in the grid's coordinates.
  QPoint CellCentre(int cell) const;
  int cell_size() const { return cell_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The cell under a point of the widget, or -1.
  int CellAt(QPoint point) const;
  void Choose(int cell);

  int cell_;
  int set_ = 0;
  int hovered_ = -1;
  int chosen_ = -1;
  std::function<void()> on_chosen_;
  std::function<void()> on_activated_;
};

class SymbolDialog : public QDialog {
 public:
  explicit SymbolDialog(QWidget* parent = nullptr);

  // The character chosen (GBK, two bytes); nothing before a choice.
  std::optional<std::string> chosen() const;

  // Starts the system's character map and answers whether it started; by default the first of the
  // desktop's character map programs that starts.
  void set_start_character_map(std::function<bool()> start) { start_map_ = std::move(start); }
  // Shows an error message; by default a message box.
  void set_on_message(std::function<void(const QString&)> onMessage) {
    on_message_ = std::move(onMessage);
  }
  SymbolGrid* grid() const { return grid_; }
  QTabBar* tabs() const { return tabs_; }
  QLabel* preview() const { return preview_; }

 private:
  void OnTab(int index);

  SymbolGrid* grid_;
  QTabBar* tabs_;
  QLabel* preview_;
  std::function<bool()> start_map_;
  std::function<void(const QString&)> on_message_;
};

}  // namespace vantre
