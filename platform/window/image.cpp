#include "platform/window/image.h"

#include <QBitmap>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

class ImageWidget : public QWidget {
  public:
    ImageWidget() { setFocusPolicy(Qt::NoFocus); }

    bool Load(const QString& path) {
        source_ = QImage(path);
        Rebuild();
        return !source_.isNull();
    }
    void SetTransparent(bool transparent) {
        transparent_ = transparent;
        Rebuild();
    }
    bool Empty() const { return pixmap_.isNull(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (pixmap_.isNull()) return;
        QPainter(this).drawPixmap(0, 0, pixmap_);
    }

  private:
    void Rebuild() {
        pixmap_ = QPixmap::fromImage(source_);
        if (transparent_ && !source_.isNull()) {
            const QRgb key = source_.pixel(0, source_.height() - 1);
            pixmap_.setMask(QBitmap::fromImage(source_.createMaskFromColor(key, Qt::MaskInColor)));
        }
        update();
    }

    QImage source_;
    QPixmap pixmap_;
    bool transparent_ = false;
};

TImage::TImage(TWinControl* parent) : image_(new ImageWidget) {
    Attach(image_, parent);
}

bool TImage::LoadFromFile(const std::string& path) {
    return image_->Load(QString::fromStdString(path));
}

void TImage::SetTransparent(bool transparent) {
    image_->SetTransparent(transparent);
}

bool TImage::Empty() const {
    return image_->Empty();
}
