// Captions drawn from kept layouts and frames from kept pictures: the very
// pixels QPainter::drawText and the platform's style give, first time and
// kept, and nothing drawn for what is left to them.

#include "testsupport.h"
#include "ui/controls.h"
#include "ui/keptlayouts.h"
#include "ui/keptpictures.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QTest>

using namespace tav;

namespace {

// Large enough for the places used below; the widest reaches x = 152. Ink beyond the edge is
// missing from both images and would not be compared.
constexpr QSize canvas(160, 40);

QImage blank()
{
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so without the fill two images could differ where
    // nothing was drawn. The plain white canvas also serves as the proof that a refused call drew
    // nothing.
    image.fill(Qt::white);
    return image;
}

// `draw` on a white canvas in the window font, black, as a caption is drawn.
template <typename Draw> QImage drawn(const QFont& font, Draw draw)
{
    // Each call starts from a fresh canvas with the same font and pen, so two results can differ
    // only by what `draw` did.
    QImage image = blank();
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    draw(painter);
    return image;
}

} // namespace

// The tests draw the same thing twice, once directly through Qt and once through the kept version,
// and compare the images pixel for pixel. Where the kept version has to decline, they check both
// its false result and an untouched canvas.
class KeptDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::quietOffscreenNotes(); }

    void sameAsQPainter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QFont>("font");
        const QFont caption = ui::windowFont();
        const QFont small = ui::windowFont(8.25);
        const QFont title = ui::windowFont(14.25, true);
        constexpr int right = Qt::AlignRight | Qt::AlignVCenter;
        constexpr int label = right | Qt::AlignAbsolute | Qt::TextExpandTabs | Qt::TextForceLeftToRight;
        constexpr int button = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextHideMnemonic;
        constexpr int option = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
        QTest::newRow("caption, right") << QStringLiteral("単位質量(kg/m)") << label << QRect(10, 5, 120, 17)
                                        << caption;
        // Same text, flags and font as the row before, with the width cut from 120 to 89. Its
        // "first" pass may therefore already meet a layout kept for another place, and must still
        // come out right.
        QTest::newRow("wider than its place")
            << QStringLiteral("単位質量(kg/m)") << label << QRect(10, 5, 89, 17) << caption;
        QTest::newRow("taller than its place")
            << QStringLiteral("2") << int(Qt::AlignHCenter | Qt::AlignTop) << QRect(3, 3, 9, 9) << small;
        QTest::newRow("button, centred") << QStringLiteral("計算開始") << button << QRect(0, 0, 89, 25) << caption;
        QTest::newRow("bold, left") << QStringLiteral("Windows版") << int(Qt::AlignLeft | Qt::AlignVCenter)
                                    << QRect(2, 2, 150, 30) << title;
        QTest::newRow("half-width katakana, bottom")
            << QStringLiteral("ｼｽﾃﾑ情報") << int(Qt::AlignLeft | Qt::AlignBottom) << QRect(4, 0, 120, 36) << caption;
        QTest::newRow("spaces either side, right")
            << QStringLiteral("  H=  ") << right << QRect(0, 0, 100, 20) << caption;
        // Odd width and height, unlike the row before, so halving the space left over can end on
        // half a pixel and the rounding has to agree with Qt's.
        QTest::newRow("spaces either side, centred")
            << QStringLiteral("  φ  ") << int(Qt::AlignCenter) << QRect(0, 0, 101, 21) << caption;
        // Word wrap by itself is no reason to decline: this text fits on one line in 80 pixels.
        // The "would wrap" row of leftToQPainter_data() is its counterpart.
        QTest::newRow("wrapping, fits") << QStringLiteral("SUS-TP") << option << QRect(20, 0, 80, 20) << caption;
        QTest::newRow("not clipped") << QStringLiteral("基本質量(kg/mm・m   )") << int(right | Qt::TextDontClip)
                                     << QRect(40, 10, 60, 17) << caption;
    }
    void sameAsQPainter()
    {
        QFETCH(QString, text);
        QFETCH(int, flags);
        QFETCH(QRect, rect);
        QFETCH(QFont, font);
        const QImage expected = drawn(font, [&](QPainter& p) { p.drawText(rect, flags, text); });
        // If Qt itself drew nothing, two blank images would match below and prove nothing.
        QVERIFY(expected != blank());
        // The second round repeats the same call, so that a layout already kept is drawn too.
        for (const char* time : {"first", "kept"}) {
            bool kept = false;
            const QImage image = drawn(font, [&](QPainter& p) { kept = ui::drawKeptLayout(&p, rect, flags, text); });
            // Checked before the pixels, so a declined call is reported as such and not as a wrong
            // image.
            QVERIFY2(kept, time);
            QVERIFY2(image == expected, time);
        }
    }

    // One layout for each text and font: the same text in another size or
    // weight is laid out anew.
    void keptForEachFont()
    {
        const QRect rect(0, 0, 150, 30);
        const QString text = QStringLiteral("角プレート");
        // The text, place and alignment stay the same and only the font changes. A layout looked
        // up by its text alone would repeat the first font's pixels and fail in the second round.
        for (const QFont& font : {ui::windowFont(), ui::windowFont(14.25, true), ui::windowFont(9.75, true)}) {
            const QImage expected = drawn(font, [&](QPainter& p) { p.drawText(rect, Qt::AlignCenter, text); });
            const QImage image =
                drawn(font, [&](QPainter& p) { QVERIFY(ui::drawKeptLayout(&p, rect, Qt::AlignCenter, text)); });
            QVERIFY2(image == expected, qPrintable(font.toString()));
        }
    }

    void leftToQPainter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::newRow("two lines") << QStringLiteral("STPG\nSTPT") << int(Qt::AlignLeft);
        // Too long for the 100 pixels leftToQPainter() gives it, so wrapping would need a second
        // line.
        QTest::newRow("would wrap") << QStringLiteral("STPG STPT STPG STPT STPG STPT") << int(Qt::TextWordWrap);
        // Declined because of the space together with the wrapping: "  H=  " also ends in spaces
        // but is kept, as its flags do not wrap.
        QTest::newRow("wrapping, trailing space") << QStringLiteral("SGP ") << int(Qt::TextWordWrap);
        QTest::newRow("mnemonic") << QStringLiteral("ファイル(&F)") << int(Qt::TextShowMnemonic);
        QTest::newRow("tab") << QStringLiteral("A\tB") << int(Qt::TextExpandTabs);
        QTest::newRow("right to left") << QStringLiteral("שלום") << int(Qt::AlignLeft);
        QTest::newRow("justified") << QStringLiteral("A B") << int(Qt::AlignJustify);
        QTest::newRow("nothing") << QString() << int(Qt::AlignLeft);
    }
    void leftToQPainter()
    {
        QFETCH(QString, text);
        QFETCH(int, flags);
        // Starts as the opposite of the expected answer, so the check cannot pass unless the call
        // really returned false. The tests for kept drawing start from false for the same reason.
        bool kept = true;
        const QImage image = drawn(
            ui::windowFont(), [&](QPainter& p) { kept = ui::drawKeptLayout(&p, QRect(0, 0, 100, 30), flags, text); });
        QVERIFY(!kept);
        // The caller draws a declined text itself, so anything left behind here would end up under
        // that second drawing.
        QVERIFY(image == blank());
    }

    // A text box frame in each state it is drawn in, each state kept apart.
    void framesAsTheStyleDrawsThem()
    {
        QLineEdit box;
        box.resize(80, 20);
        QStyleOptionFrame option;
        // Takes palette, state and rectangle from the box, so the rectangle and the state have to
        // be set after it.
        option.initFrom(&box);
        // Away from the corner on purpose: a picture kept at the origin and not moved to its place
        // would show up as a difference.
        option.rect = QRect(7, 9, 80, 20);
        // initFrom() leaves this at 0, and with that Qt's common style paints no frame around the
        // panel.
        option.lineWidth = 1;
        const QStyle* style = QApplication::style();
        const QStyle::State states[] = {QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_HasFocus,
                                        QStyle::State_None, QStyle::State_Enabled | QStyle::State_ReadOnly};
        // The passes are the outer loop, so in the second one each state is asked for after all
        // the others have been kept. A picture stored without regard to the state would then come
        // back for the wrong one.
        for (int pass = 0; pass < 2; ++pass) {
            for (const QStyle::State state : states) {
                option.state = state;
                const QImage expected = drawn(box.font(), [&](QPainter& p) {
                    style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, &box);
                });
                bool kept = false;
                const QImage image = drawn(box.font(), [&](QPainter& p) {
                    kept = ui::drawKeptPicture(style, QStyle::PE_PanelLineEdit, &option, &p, &box);
                });
                QVERIFY(kept);
                QVERIFY2(image == expected, qPrintable(QStringLiteral("pass %1, state %2").arg(pass).arg(int(state))));
            }
        }
    }

    // An unchosen list row in each state it is drawn in, with the text the
    // catalogue gives it (leading spaces and all); rows it leaves to the
    // style draw nothing.
    void listRowsAsTheStyleDrawsThem()
    {
        QListWidget list;
        list.resize(150, 100);
        QStyleOptionViewItem item;
        // Rows are painted on the viewport, not on the list around it, so the option starts from
        // the viewport's palette and state.
        item.initFrom(list.viewport());
        item.widget = &list;
        item.font = ui::windowFont();
        // Has to follow the font by hand; initFrom() filled in the metrics of the viewport's font.
        item.fontMetrics = QFontMetrics(item.font);
        // A row as tall as the list makes it in the window font, whichever font that is.
        list.setFont(item.font);
        // The row has to exist before its height is asked for, since sizeHintForRow() gives -1 for
        // a row that is not there.
        list.addItem(QStringLiteral("  25.4x 350"));
        item.rect = QRect(3, 4, 140, list.sizeHintForRow(0));
        // Tells the style that the row has a text to make room for.
        item.features = QStyleOptionViewItem::HasDisplay;
        item.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        item.text = QStringLiteral("  25.4x 350");
        const QStyle* style = QApplication::style();
        const QStyle::State states[] = {
            QStyle::State_Enabled | QStyle::State_Active,
            QStyle::State_Enabled,
            QStyle::State_None,
        };
        for (const QStyle::State state : states) {
            item.state = state;
            const QImage expected =
                drawn(item.font, [&](QPainter& p) { style->drawControl(QStyle::CE_ItemViewItem, &item, &p, &list); });
            bool kept = false;
            const QImage image =
                drawn(item.font, [&](QPainter& p) { kept = ui::drawKeptItem(style, item, &p, &list); });
            QVERIFY(kept);
            QVERIFY2(image == expected, qPrintable(QString::number(int(state))));
        }

        // A chosen row's highlight and the current row's focus frame follow
        // its text's width; and elided text.
        for (const auto& [text, state] :
             {std::pair{item.text, QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected},
              std::pair{item.text, QStyle::State_Enabled | QStyle::State_Active | QStyle::State_HasFocus},
              std::pair{QStringLiteral("a row far too long for its place in the list, elided"),
                        QStyle::State_Enabled | QStyle::State_Active}}) {
            // The pairs hold copies made before the loop began, so overwriting the option's text
            // here does not change the later rounds.
            item.text = text;
            item.state = state;
            const QImage image =
                drawn(item.font, [&](QPainter& p) { QVERIFY(!ui::drawKeptItem(style, item, &p, &list)); });
            // Declining has to leave the canvas untouched, highlight and focus frame included,
            // because the style paints the entire row afterwards.
            QVERIFY(image == blank());
        }
    }

    // Scaled painters, other elements and options that are not a frame's
    // are left to the style.
    void picturesLeftToTheStyle()
    {
        QStyleOptionFrame option;
        option.rect = QRect(0, 0, 20, 20);
        option.state = QStyle::State_Enabled;
        // Copying into the base type keeps the rectangle and state but turns it into a plain
        // option, which Qt's option cast no longer accepts as a frame. The call using it thus
        // differs from a valid one only in the option's type.
        QStyleOption plain = option;
        const QStyle* style = QApplication::style();
        QImage image = blank();
        QPainter painter(&image);
        QVERIFY(!ui::drawKeptPicture(style, QStyle::PE_IndicatorRadioButton, &option, &painter, nullptr));
        QVERIFY(!ui::drawKeptPicture(style, QStyle::PE_PanelLineEdit, &plain, &painter, nullptr));
        // The scale stays in force for the rest of this painter's life, so the scaled check has to
        // come after the two unscaled ones.
        painter.scale(1.25, 1.25);
        QVERIFY(!ui::drawKeptPicture(style, QStyle::PE_PanelLineEdit, &option, &painter, nullptr));
        // The painter is still in scope, so painting is ended explicitly before the image is read.
        painter.end();
        QVERIFY(image == blank());
    }
};

// Creates the QApplication before any test runs; the fonts, widgets and style used above depend on
// it.
QTEST_MAIN(KeptDrawingTest)
#include "keptdrawing_test.moc"
