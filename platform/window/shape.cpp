#include "platform/window/shape.h"

#include <QPainter>
#include <QWidget>

#include "platform/window/accessible.h"
#include "platform/window/qt_color.h"

class ShapeWidget : public QWidget {
  public:
    explicit ShapeWidget(const TShape* shape) : shape_(shape) { setFocusPolicy(Qt::NoFocus); }

  protected:
    // The outline lies inside the control, so a wide pen never spills over its edges.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int w = shape_->pen_width_;
        p.fillRect(rect(), ToQColor(shape_->pen_));
        // Pen width 2 on a 100 x 40 control leaves 96 x 36 for the brush.
        p.fillRect(rect().adjusted(w, w, -w, -w), ToQColor(shape_->brush_));
    }

  private:
    const TShape* shape_;
};

TShape::TShape(TWinControl* parent) {
    Attach(new ShapeWidget(this), parent);
    // A shape shows a state by its colour: to a screen reader it is a text, its state in its
    // description (Qt has no indicator role on Linux).
    ProvideAccessible<ShapeWidget, RoleAccessible<QAccessible::StaticText>>();
}

void TShape::SetBrushColor(TColor color) {
    if (brush_ == color) return;
    brush_ = color;
    Widget()->update();
}

void TShape::SetPen(TColor color, int width) {
    pen_ = color;
    pen_width_ = width;
    Widget()->update();
}
