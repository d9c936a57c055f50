#include "platform/gui/Icon.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <stdexcept>

namespace platform {

namespace {

QString path(const std::string& name) { return QStringLiteral(":/icons/") + QString::fromStdString(name) + ".svg"; }

// The parsed picture of a name, shared by every icon of that name while any of
// them is alive: a command's icon is asked for by its menu and its tool bar.
std::shared_ptr<QSvgRenderer> Renderer(const std::string& name) {
    static std::map<std::string, std::weak_ptr<QSvgRenderer>> parsed;
    std::weak_ptr<QSvgRenderer>& kept = parsed[name];
    if (std::shared_ptr<QSvgRenderer> renderer = kept.lock()) return renderer;
    auto renderer = std::make_shared<QSvgRenderer>(path(name));
    kept = renderer;
    return renderer;
}

// Draws the picture sharp at every size asked, and the disabled and selected
// states through the style as for any icon. Drawn here rather than by
// Qt's SVG icon plugin, so that icons never depend on a plugin being found. The
// picture is parsed when the icon is first drawn: most icons of the menus are not
// drawn before the user opens a menu, and the program starts sooner without them.
class SvgEngine : public QIconEngine {
public:
    explicit SvgEngine(std::string name) : name_(std::move(name)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        if (!renderer_) renderer_ = Renderer(name_);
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
    QIconEngine* clone() const override {
        auto* kopi = new SvgEngine(name_);
        kopi->renderer_ = renderer_;
        return kopi;
    }

private:
    std::string name_;
    std::shared_ptr<QSvgRenderer> renderer_;
};

}  // namespace

bool HasIcon(const std::string& name) { return !name.empty() && QFile::exists(path(name)); }

QIcon Icon(const std::string& name) {
    if (name.empty()) return QIcon();
    if (!HasIcon(name)) throw std::invalid_argument("No icon \"" + name + "\" among the program's icons");
    return QIcon(new SvgEngine(name));
}

}  // namespace platform
