#include "tools/sample/lesson.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace vidomir::sample {
namespace {

using namespace Qt::StringLiterals;

// Everything is laid out on a screen of this size.
constexpr QSizeF kScreen(1280, 720);
constexpr QRectF kNotesWindow(130, 56, 500, 560);
constexpr QRectF kChartWindow(660, 116, 570, 440);
constexpr QRectF kPlot(700, 190, 490, 260);
constexpr QRectF kBuildButton(1050, 500, 156, 36);
constexpr QRectF kTaskBar(0, 676, 1280, 44);

constexpr QColor kInk(0x2B, 0x2F, 0x36);
constexpr QColor kGrey(0x7A, 0x82, 0x8E);
constexpr QColor kLine(0xE1, 0xE4, 0xE9);
constexpr QColor kBlue(0x2F, 0x7D, 0xD1);

const QString kPlan =
    u"1. Записать экран\n2. Обрезать лишнее\n3. Добавить заставки\n4. Наложить музыку и голос\n"
    u"5. Сохранить видео или DVD\n\nГотово: урок можно показывать!"_s;
constexpr double kTypingStart = 2;
constexpr double kKeysPerSecond = 12;

constexpr double kClicks[] = {1.6, 15.4};
constexpr double kChartStart = 15.8;
constexpr double kBarSeconds = 0.7;

struct TBar {
    const char* Month;
    int Views;
    double Hertz;
};
constexpr TBar kBars[] = {{"Янв", 120, 392},    {"Фев", 210, 440},    {"Мар", 180, 523.25},
                          {"Апр", 320, 587.33}, {"Май", 410, 659.25}, {"Июн", 480, 783.99}};
constexpr int kMaxViews = 500;

struct TStop {
    double Time;
    QPointF Point;
};
constexpr TStop kPointerPath[] = {{0, {820, 620}},   {1.4, {420, 200}},  {2, {420, 200}},
                                  {2.8, {560, 540}}, {13.8, {560, 540}}, {15.2, {1170, 522}},
                                  {16, {1170, 522}}, {17, {750, 400}},   {20.5, {1150, 250}},
                                  {22, {1150, 250}}, {23.2, {900, 610}}, {kLessonSeconds, {900, 610}}};

double Ease(double part) {
    part = std::clamp(part, 0.0, 1.0);
    return part * part * (3 - 2 * part);
}

void UseScreenUnits(QPainter& painter, QSize size) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size.width() / kScreen.width(), size.height() / kScreen.height());
}

void Box(QPainter& painter, const QRectF& rect, const QBrush& brush, double radius) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(rect, radius, radius);
}

// Returns the place that the text took.
QRectF Text(QPainter& painter, const QRectF& rect, const QString& text, int pixels, const QColor& color,
            Qt::Alignment alignment = Qt::AlignCenter, QFont::Weight weight = QFont::Normal) {
    QFont font(u"Liberation Sans"_s, -1, weight);
    font.setPixelSize(pixels);
    painter.setFont(font);
    painter.setPen(color);
    QRectF taken;
    painter.drawText(rect, static_cast<int>(alignment), text, &taken);
    return taken;
}

void DrawWindow(QPainter& painter, const QRectF& rect, const QString& title) {
    for (int spread = 2; spread <= 10; spread += 2)
        Box(painter, rect.adjusted(-spread, 4 - spread, spread, 4 + spread), QColor(0, 0, 0, 12), 8 + spread);
    Box(painter, rect, Qt::white, 8);
    const QRectF bar(rect.topLeft(), QSizeF(rect.width(), 38));
    Box(painter, bar, QColor(0xEC, 0xEF, 0xF3), 8);
    Box(painter, bar.adjusted(0, 20, 0, 0), QColor(0xEC, 0xEF, 0xF3), 0);
    Text(painter, bar.adjusted(16, 0, 0, 0), title, 14, kInk, Qt::AlignVCenter, QFont::Bold);
    Text(painter, bar.adjusted(0, 0, -16, 0), u"–    □    ×"_s, 16, kGrey, Qt::AlignVCenter | Qt::AlignRight);
}

void DrawWallpaper(QPainter& painter) {
    QLinearGradient sky(0, 0, 0, kScreen.height());
    sky.setStops({{0, QColor(0x1D, 0x3F, 0x6B)}, {1, QColor(0x5C, 0xA4, 0xB8)}});
    painter.fillRect(QRectF({}, kScreen), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x12, 0x3A, 0x52, 110));
    painter.drawEllipse(QPointF(240, 860), 640, 380);
    painter.drawEllipse(QPointF(1080, 900), 700, 360);

    double top = 40;
    for (const QString& name : {u"Документы"_s, u"Уроки"_s, u"Музыка"_s}) {
        Box(painter, {38, top, 22, 12}, QColor(0xE0, 0xA8, 0x3C), 3);
        Box(painter, {38, top + 6, 48, 34}, QColor(0xF7, 0xC8, 0x5E), 4);
        Text(painter, {12, top + 44, 100, 18}, name, 13, Qt::white);
        top += 92;
    }

    Box(painter, kTaskBar, QColor(0x14, 0x1C, 0x28, 230), 0);
    double left = 16;
    for (const QString& name : {u"Меню"_s, u"Заметки"_s, u"Диаграмма"_s}) {
        const QRectF button(left, kTaskBar.top() + 6, 112, 32);
        Box(painter, button, QColor(255, 255, 255, 36), 5);
        Text(painter, button, name, 13, Qt::white);
        left += 120;
    }
}

void DrawWindows(QPainter& painter) {
    DrawWindow(painter, kNotesWindow, u"Заметки"_s);
    Text(painter, kNotesWindow.adjusted(16, 48, 0, 0), u"Файл     Правка     Вид     Справка"_s, 13, kGrey,
         Qt::AlignTop);
    Box(painter, {kNotesWindow.left(), kNotesWindow.top() + 72, kNotesWindow.width(), 1}, kLine, 0);
    Text(painter, kNotesWindow.adjusted(32, 96, 0, 0), u"План видеоурока"_s, 28, kInk, Qt::AlignTop, QFont::Bold);

    DrawWindow(painter, kChartWindow, u"Диаграмма: просмотры уроков"_s);
    constexpr int kStep = 100;
    for (int views = 0; views <= kMaxViews; views += kStep) {
        const double y = kPlot.bottom() - kPlot.height() * views / kMaxViews;
        Box(painter, {kPlot.left(), y, kPlot.width(), 1}, kLine, 0);
        Text(painter, {kPlot.left() - 36, y - 8, 30, 16}, QString::number(views), 11, kGrey, Qt::AlignRight);
    }
    Box(painter, kBuildButton, kBlue, 6);
    Text(painter, kBuildButton, u"Построить"_s, 14, Qt::white, Qt::AlignCenter, QFont::Bold);
}

void DrawPlan(QPainter& painter, double time) {
    const auto typed = static_cast<qsizetype>(std::max(0.0, std::ceil((time - kTypingStart) * kKeysPerSecond)));
    QRectF line(kNotesWindow.left() + 32, kNotesWindow.top() + 156, kNotesWindow.width() - 48, 40);
    QRectF caret;
    for (const QString& text : kPlan.left(typed).split(u'\n')) {
        const QRectF taken = Text(painter, line, text, 21, kInk, Qt::AlignVCenter);
        caret = QRectF(line.left() + taken.width() + 1, line.top() + 8, 2, 24);
        line.translate(0, line.height());
    }
    if (time > kClicks[0] && time < kClicks[1] && (typed < kPlan.size() || std::fmod(time, 1) < 0.5))
        Box(painter, caret, kBlue, 0);
}

void DrawChart(QPainter& painter, double time) {
    QRectF column(kPlot.topLeft(), QSizeF(kPlot.width() / std::size(kBars), kPlot.height()));
    double start = kChartStart;
    for (const TBar& bar : kBars) {
        const double views = bar.Views * Ease((time - start) / kBarSeconds);
        const double top = column.bottom() - column.height() * views / kMaxViews;
        Text(painter, {column.left(), column.bottom() + 6, column.width(), 18}, bar.Month, 13, kGrey);
        if (views > 0) {
            Box(painter, {column.left() + 16, top, column.width() - 32, column.bottom() - top}, kBlue, 3);
            Text(painter, {column.left(), top - 22, column.width(), 18}, QString::number(views, 'f', 0), 13, kInk);
        }
        column.translate(column.width(), 0);
        start += kBarSeconds;
    }
}

void DrawPointer(QPainter& painter, double time) {
    const auto* to = std::ranges::upper_bound(kPointerPath, std::end(kPointerPath) - 1, time, {}, &TStop::Time);
    const auto* from = to - 1;
    painter.translate(from->Point + (to->Point - from->Point) * Ease((time - from->Time) / (to->Time - from->Time)));
    for (const double click : kClicks) {
        if (const double part = (time - click) / 0.4; part >= 0 && part < 1) {
            const double radius = 8 + 22 * part;
            Box(painter, {-radius, -radius, 2 * radius, 2 * radius}, QColor::fromRgbF(1, 0.75, 0.2, 0.7 * (1 - part)),
                radius);
        }
    }
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({{0, 0}, {0, 20}, {5, 15.5}, {8.5, 23}, {11.5, 21.5}, {8, 14.5}, {14.5, 14.5}}));
}

// A tone that was struck `age` seconds ago and dies away.
double Strike(double age, double hertz, double decaySeconds) {
    return age < 0 ? 0 : std::sin(2 * std::numbers::pi * hertz * age) * std::exp(-age / decaySeconds);
}

}  // namespace

TLessonScreen::TLessonScreen(QSize size) : FDesktop(size, QImage::Format_RGB32) {
    FDesktop.fill(Qt::black);
    QPainter painter(&FDesktop);
    UseScreenUnits(painter, size);
    DrawWallpaper(painter);
    DrawWindows(painter);
}

QImage TLessonScreen::At(double time) const {
    QImage screen = FDesktop;
    QPainter painter(&screen);
    UseScreenUnits(painter, screen.size());
    DrawPlan(painter, time);
    DrawChart(painter, time);
    Text(painter, kTaskBar.adjusted(0, 0, -20, 0), u"10:30:%1"_s.arg(static_cast<int>(time), 2, 10, QChar(u'0')), 15,
         Qt::white, Qt::AlignVCenter | Qt::AlignRight);
    DrawPointer(painter, time);
    return screen;
}

double LessonSound(double time) {
    double level = 0;
    const auto key = static_cast<qsizetype>(std::floor((time - kTypingStart) * kKeysPerSecond));
    if (key >= 0 && key < kPlan.size()) {
        const double age = time - kTypingStart - static_cast<double>(key) / kKeysPerSecond;
        const double hertz = kPlan[key].isSpace() ? 620 : 1300 + kPlan[key].unicode() % 7 * 110;
        level += 0.12 * Strike(age, hertz, 0.005) + 0.1 * Strike(age, 210, 0.012);
    }
    for (const double click : kClicks)
        level += 0.25 * Strike(time - click, 2300, 0.003) + 0.15 * Strike(time - click - 0.08, 2900, 0.002);
    double start = kChartStart;
    for (const TBar& bar : kBars) {
        level += 0.2 * Strike(time - start, bar.Hertz, 0.6) + 0.05 * Strike(time - start, 2 * bar.Hertz, 0.25);
        start += kBarSeconds;
    }
    return level;
}

}  // namespace vidomir::sample
