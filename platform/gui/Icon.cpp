#include "platform/gui/Icon.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>
#include <stdexcept>

namespace platform {

namespace {

QString path(const std::string& name) { return QStringLiteral(":/icons/") + QString::fromStdString(name) + ".svg"; }

// Draws the picture sharp at every size asked, and the disabled and selected
// states through the style as for any icon. Drawn here rather than by
// Qt's SVG icon plugin, so that icons never depend on a plugin being found.
class SvgEngine : public QIconEngine {
public:
    explicit SvgEngine(std::shared_ptr<QSvgRenderer> renderer) : renderer_(std::move(renderer)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        renderer_->render(painter, QRectF(rect));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            paint(&p, QRect(QPoint(0, 0), size), mode, state);
        }
        if (mode != QIcon::Normal && mode != QIcon::Active && QApplication::instance()) {
            // Disabled and selected pictures as the style makes them of any icon.
            QStyleOption option;
            return QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new SvgEngine(renderer_); }

private:
    std::shared_ptr<QSvgRenderer> renderer_;
};

}  // namespace

bool HasIcon(const std::string& name) { return !name.empty() && QFile::exists(path(name)); }

QIcon Icon(const std::string& name) {
    if (name.empty()) return QIcon();
    if (!HasIcon(name)) throw std::invalid_argument("No icon \"" + name + "\" among the program's icons");
    auto renderer = std::make_shared<QSvgRenderer>(path(name));
    if (!renderer->isValid()) throw std::invalid_argument("The icon \"" + name + "\" is no picture");
    return QIcon(new SvgEngine(std::move(renderer)));
}

}  // namespace platform
