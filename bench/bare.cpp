// The start-up floor: a bare Widgets program with one window of fourteen
// buttons with Japanese captions, nothing else.

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(297, 216);
    const char16_t* const captions[] = {u"等辺山型鋼", u"不等辺山型鋼", u"みぞ形鋼",     u"Ｉ　型鋼",   u"Ｈ　型鋼",
                                        u"平鋼",       u"丸鋼",         u"角鋼",         u"各種パイプ", u"レール(JIS)",
                                        u"角プレート", u"丸プレート",   u"三角プレート", u"終了"};
    int i = 0;
    for (const char16_t* caption : captions) {
        auto* button = new QPushButton(QString::fromUtf16(caption), &window);
        button->setGeometry(8 + (i / 5) * 96, 56 + (i % 5) * 32, 89, 25);
        ++i;
    }
    window.show();
    return app.exec();
}
