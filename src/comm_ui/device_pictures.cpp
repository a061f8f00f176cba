/*
 * Draws a device group's picture onto a transparent 48-pixel square: a rounded housing in the
 * group's colour, a dark display window with the group label in green, and a row of status lamps.
 * The group's label, body colour and lamp count come from a small look table. An empty slot gets a
 * blank pixmap of the same size, and an unknown group also gets a red cross.
 */
#include "comm_ui/device_pictures.h"

#include <QPainter>
#include <QPixmap>

namespace kamdex::comm_ui {

namespace {

constexpr int kSize = 48;

struct TGroupLook {
    const char* label;
    QColor body;
    int leds;       // status lamps on the front
};

// NoDevice and any value the switch does not name get an empty look. DeviceGroupPicture returns
// before asking for the NoDevice look.
TGroupLook LookOf(TPictureGroup group)
{
    switch (group) {
    case TPictureGroup::Group1: return {"1", QColor(70, 110, 170), 1};
    case TPictureGroup::Group7: return {"7", QColor(60, 140, 90), 2};
    case TPictureGroup::Group16: return {"16", QColor(150, 110, 50), 3};
    case TPictureGroup::Group24: return {"24", QColor(40, 90, 140), 4};
    case TPictureGroup::Group32: return {"32", QColor(120, 70, 140), 4};
    case TPictureGroup::Zelvo: return {"Z", QColor(170, 60, 60), 2};
    case TPictureGroup::Group2000: return {"2000", QColor(60, 60, 60), 5};
    case TPictureGroup::Unknown: return {"?", QColor(140, 140, 140), 0};
    case TPictureGroup::NoDevice: break;
    }
    return {"", QColor(), 0};
}

} // namespace

QIcon DeviceGroupPicture(TPictureGroup group)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    // A transparent picture of the same size keeps empty buttons aligned with filled ones.
    if (group == TPictureGroup::NoDevice)
        return QIcon(pixmap);
    const TGroupLook look = LookOf(group);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The housing with a display window and a row of lamps.
    p.setPen(QPen(look.body.darker(160), 1.5));
    p.setBrush(look.body);
    // The housing is inset 4 pixels at the sides and 6 at top and bottom, which makes it 40 × 36.
    p.drawRoundedRect(QRectF(4, 6, kSize - 8, kSize - 12), 4, 4);
    p.setBrush(QColor(20, 30, 20));
    p.drawRect(QRectF(9, 11, kSize - 18, 14));
    p.setPen(QColor(120, 255, 120));
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(9, 11, kSize - 18, 14), Qt::AlignCenter, look.label);
    p.setPen(Qt::NoPen);
    // Lamps alternate amber and green, 6.5 pixels apart from x = 11. Group 2000's five lamps put
    // the last centre at x = 37, inside the housing.
    for (int i = 0; i < look.leds; ++i) {
        p.setBrush(i % 2 == 0 ? QColor(255, 200, 0) : QColor(0, 220, 80));
        p.drawEllipse(QPointF(11 + i * 6.5, kSize - 13), 2.2, 2.2);
    }
    // The cross fills the square from (34, 32) to (40, 38), in the lower right corner of the
    // housing.
    if (group == TPictureGroup::Unknown) {
        p.setPen(QPen(QColor(200, 0, 0), 2));
        p.drawLine(QPointF(kSize - 14, kSize - 16), QPointF(kSize - 8, kSize - 10));
        p.drawLine(QPointF(kSize - 8, kSize - 16), QPointF(kSize - 14, kSize - 10));
    }
    return QIcon(pixmap);
}

} // namespace kamdex::comm_ui
