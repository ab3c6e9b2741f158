#include "platform/window/image.h"

#include <memory>
#include <utility>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

#include "platform/core/path_text.h"
#include "platform/window/accessible.h"

namespace {

// Pictures are 24-bit colour, as the layout's bitmaps are.
constexpr QImage::Format kPictureFormat = QImage::Format_RGB888;

// Makes every pixel of the bottom-left pixel's colour fully transparent, in place.
QImage KeyedOut(QImage shown) {
    shown.convertTo(QImage::Format_ARGB32_Premultiplied);
    const QRgb key = shown.pixel(0, shown.height() - 1);
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if (line[x] == key) line[x] = 0;
    }
    return shown;
}

}  // namespace

class ImageWidget : public QWidget {
  public:
    ImageWidget() { setFocusPolicy(Qt::NoFocus); }

    // Only takes the name: the file is read when the picture is first needed (painted or
    // measured), so a picture on a page not yet shown costs nothing at start.
    bool Load(const QString& path) {
        path_ = path;
        read_ = false;
        vector_.reset();
        raster_ = QImage();
        Invalidate();
        return QFileInfo::exists(path);
    }
    void SetTransparent(bool transparent) {
        transparent_ = transparent;
        Invalidate();
    }
    bool Empty() const {
        Read();
        return !vector_ && raster_.isNull();
    }
    QSize NaturalSize() const {
        Read();
        return vector_ ? vector_->defaultSize() : raster_.size();
    }
    int Depth() const { return Empty() ? 0 : Drawn(1.0).convertToFormat(kPictureFormat).depth(); }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (Empty()) return;
        QPainter painter(this);
        // The device's own scale (the screen's ratio, or a grab's), so a vector picture is
        // drawn from its source at every device pixel rather than blown up from a small one.
        const qreal ratio = vector_ ? painter.deviceTransform().m11() : 1.0;
        if (shown_.isNull() || ratio != shown_ratio_) {
            QImage picture = Drawn(ratio);
            if (transparent_) picture = KeyedOut(std::move(picture));
            // Handed over, not copied: the first paint is the program's peak of memory.
            shown_ = QPixmap::fromImage(std::move(picture));
            shown_ratio_ = ratio;
        }
        painter.drawPixmap(0, 0, shown_);
    }

  private:
    void Read() const {
        if (read_) return;
        read_ = true;
        if (QFileInfo(path_).suffix().compare("svg", Qt::CaseInsensitive) == 0) {
            auto renderer = std::make_unique<QSvgRenderer>(path_);
            if (renderer->isValid()) vector_ = std::move(renderer);
        } else if (!path_.isEmpty()) {
            raster_ = QImage(path_).convertToFormat(kPictureFormat);
        }
    }

    // The picture at the given number of device pixels per logical pixel, opaque: its 24 bits of
    // colour in the 32-bit pixels the screen takes.
    QImage Drawn(qreal ratio) const {
        QImage picture;
        if (vector_) {
            const QSize size = (QSizeF(vector_->defaultSize()) * ratio).toSize();
            picture = QImage(size, QImage::Format_RGB32);
            // What the drawing leaves blank is white, as on a bitmap.
            picture.fill(Qt::white);
            QPainter painter(&picture);
            vector_->render(&painter, QRectF(QPointF(0, 0), size));
        } else {
            picture = raster_.convertToFormat(QImage::Format_RGB32);
        }
        picture.setDevicePixelRatio(ratio);
        return picture;
    }

    void Invalidate() {
        shown_ = QPixmap();
        update();
    }

    QString path_;
    mutable bool read_ = true;
    mutable std::unique_ptr<QSvgRenderer> vector_;
    mutable QImage raster_;
    bool transparent_ = false;
    QPixmap shown_;
    qreal shown_ratio_ = 0;
};

TImage::TImage(TWinControl* parent) : image_(new ImageWidget) {
    Attach(image_, parent);
    ProvideAccessible<ImageWidget, RoleAccessible<QAccessible::Graphic>>();
}

bool TImage::LoadFromFile(const std::string& path) {
    return image_->Load(PathText(path));
}

void TImage::SetTransparent(bool transparent) {
    image_->SetTransparent(transparent);
}

bool TImage::Empty() const {
    return image_->Empty();
}

int TImage::PictureWidth() const {
    return image_->NaturalSize().width();
}

int TImage::PictureHeight() const {
    return image_->NaturalSize().height();
}

int TImage::PictureDepth() const {
    return image_->Depth();
}
