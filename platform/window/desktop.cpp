#include "platform/window/desktop.h"

#include <memory>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <QString>
#include <QSvgRenderer>

#include "platform/core/path_text.h"

namespace {

// An icon drawn from its SVG source at each size asked for, on a transparent ground. Qt's own
// SVG icon engine is a plug-in, looked up among the installed ones and loaded at start; this one
// only reads the drawing when the first size is asked for.
class VectorIconEngine : public QIconEngine {
  public:
    explicit VectorIconEngine(QString path) : path_(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(path_);
        renderer_->render(painter, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paint(&painter, image.rect(), mode, state);
        painter.end();
        return QPixmap::fromImage(image);
    }
    QIconEngine* clone() const override { return new VectorIconEngine(path_); }
    QString key() const override { return QStringLiteral("quorvane-vector"); }

  private:
    QString path_;
    std::unique_ptr<QSvgRenderer> renderer_;
};

}  // namespace

void SetApplicationIcon(const std::string& path) {
    const QString file = PathText(path);
    const bool vector = QFileInfo(file).suffix().compare("svg", Qt::CaseInsensitive) == 0;
    QApplication::setWindowIcon(vector ? QIcon(new VectorIconEngine(file)) : QIcon(file));
}

void SetDesktopFileName(const std::string& name) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(name));
}

std::string documents_folder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return PathBytes(QDir(folder).exists() ? folder : QDir::homePath());
}
