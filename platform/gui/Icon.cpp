#include "platform/gui/Icon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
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
#include <tuple>
#include <utility>
#include <stdexcept>

namespace platform {

namespace {

QString path(const std::string& name) { return QStringLiteral(":/icons/") + QString::fromStdString(name) + ".svg"; }

// The parsed picture of a name and the pixmaps drawn of it, shared by every icon
// of that name while any of them is alive: a command's icon is asked for by its
// menu and its tool bar, and a tool bar asks for the same pixmap at every paint.
struct Picture {
    explicit Picture(const std::string& name) : renderer(path(name)) {}

    struct Key {
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
        qint64 palette;  // the disabled and selected pictures follow the palette
        bool operator<(const Key& o) const {
            return std::make_tuple(size.width(), size.height(), mode, state, palette) <
                   std::make_tuple(o.size.width(), o.size.height(), o.mode, o.state, o.palette);
        }
    };

    QSvgRenderer renderer;
    std::map<Key, QPixmap> pixmaps;
};

std::shared_ptr<Picture> Parsed(const std::string& name) {
    static std::map<std::string, std::weak_ptr<Picture>> parsed;
    std::weak_ptr<Picture>& kept = parsed[name];
    if (std::shared_ptr<Picture> picture = kept.lock()) return picture;
    auto picture = std::make_shared<Picture>(name);
    kept = picture;
    return picture;
}

// Draws the picture sharp at every size asked, and the disabled and selected
// states through the style as for any icon. Drawn here rather than by
// Qt's SVG icon plugin, so that icons never depend on a plugin being found. The
// picture is parsed when the icon is first drawn: most icons of the menus are not
// drawn before the user opens a menu, and the program starts sooner without them.
// A pixmap once drawn is kept for the next paint that asks for the same one.
class SvgEngine : public QIconEngine {
public:
    explicit SvgEngine(std::string name) : name_(std::move(name)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        picture().renderer.render(painter, QRectF(rect));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The active picture is the normal one, and so is every picture without an
        // application whose style would make the others.
        if (mode == QIcon::Active || !QApplication::instance()) mode = QIcon::Normal;
        const bool generated = mode != QIcon::Normal;
        const Picture::Key key{size, mode, state, generated ? QGuiApplication::palette().cacheKey() : 0};
        Picture& p = picture();
        if (const auto kept = p.pixmaps.find(key); kept != p.pixmaps.end()) return kept->second;
        QPixmap pm;
        if (mode == QIcon::Normal) {
            pm = QPixmap(size);
            pm.fill(Qt::transparent);
            QPainter painter(&pm);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        } else {
            // Disabled and selected pictures as the style makes them of any icon.
            QStyleOption option;
            pm = QApplication::style()->generatedIconPixmap(mode, pixmap(size, QIcon::Normal, state), &option);
        }
        p.pixmaps.emplace(key, pm);
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override {
        auto* kopi = new SvgEngine(name_);
        kopi->picture_ = picture_;
        return kopi;
    }

private:
    Picture& picture() {
        if (!picture_) picture_ = Parsed(name_);
        return *picture_;
    }

    std::string name_;
    std::shared_ptr<Picture> picture_;
};

}  // namespace

bool HasIcon(const std::string& name) { return !name.empty() && QFile::exists(path(name)); }

QIcon Icon(const std::string& name) {
    if (name.empty()) return QIcon();
    if (!HasIcon(name)) throw std::invalid_argument("No icon \"" + name + "\" among the program's icons");
    return QIcon(new SvgEngine(name));
}

}  // namespace platform
