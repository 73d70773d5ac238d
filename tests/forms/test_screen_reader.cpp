// The windows as a screen reader and the keyboard find them: the pictures
// that act on a click are named push buttons, Tab reaches them in reading
// order with a mark only the keyboard brings, Space and Enter press them as a
// click does, and the word and the quiz's marks are announced.

#include <QAccessible>
#include <QApplication>
#include <QtTest>
#include <memory>

#include "FormsFixture.h"
#include "LessonPack.h"
#include "forms/go.h"
#include "forms/main.h"
#include "lessonwalk/LessonWalk.h"

using lexmoor::Picture;

namespace {

struct Trainer {
    Trainer(int words, int word) {
        WriteLessonPack(folder, {words});
        folder.write("data/1/start.xml", ProgressFileBytes(LessonPath(0), word, "danci"));
        windows = std::make_unique<TestWindows>();
        Form2->Timer3->setEnabled(false);
        Form2->show();
        Form2->activateWindow();
    }
    TempProgramFolder folder;
    RecordingSink boxes;
    std::unique_ptr<TestWindows> windows;
};

QString Word(int word) { return QString::fromLatin1(WordName(0, word)); }

// A key as the keyboard sends it: to the control with the focus.
void Type(int key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Form2;
    TapKey(target, key);
}

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Name(QObject* object) { return Accessible(object)->text(QAccessible::Name); }

// What the trainer said last, as the focused control's (or the window's)
// description.
QString Said() {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Form2;
    return Accessible(target)->text(QAccessible::Description);
}

// The names of the window's controls a screen reader is shown.
QStringList ExposedNames(QWidget* window) {
    QStringList names;
    QAccessibleInterface* top = Accessible(window);
    for (int i = 0; i < top->childCount(); ++i) names << top->child(i)->text(QAccessible::Name);
    return names;
}

// The controls Tab visits from the window, by name, until it comes round.
QStringList TabRound() {
    QStringList names;
    for (int i = 0; i < 20; ++i) {
        Type(Qt::Key_Tab);
        const QString name = QApplication::focusWidget()->accessibleName();
        if (names.contains(name)) break;
        names << name;
    }
    return names;
}

}  // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QAccessible::setActive(true); }

    void homeWindowPicturesAreNamedButtons() {
        Trainer trainer(17, 0);
        Form2->hide();
        Form1->show();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QStringList buttons;
        for (Picture* picture :
             {Form1->Image2, Form1->Image3, Form1->Image4, Form1->Image8, Form1->Image10}) {
            QCOMPARE(Accessible(picture)->role(), QAccessible::Button);
            buttons << Name(picture);
        }
        QCOMPARE(buttons,
                 QStringList({"開始學習", "繼續上一次學習", "選擇課程", "官方網站", "退出"}));
        // No picture takes the focus unasked; Enter keeps starting the lesson.
        QCOMPARE(QApplication::focusWidget(), Form1);
        TapKey(Form1, Qt::Key_Return);
        QVERIFY(Form2->isVisible());
    }

    void tabReachesTheShownButtonsAndSpaceOrEnterPressThem() {
        Trainer trainer(17, 3);
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QCOMPARE(QApplication::focusWidget(), Form2);
        const QImage unmarked = Form2->Image3->grab().toImage();

        QCOMPARE(TabRound(),
                 QStringList({"自动播放", "朗读", "父母提示", "退出", "PREVIOUS", "NEXT"}));
        while (QApplication::focusWidget() != Form2->Image3) Type(Qt::Key_Tab);
        QVERIFY(Form2->Image3->grab().toImage() != unmarked);  // the focus's mark
        trainer.windows->played.clear();
        Type(Qt::Key_Space);
        QCOMPARE(WordIndex, 4);
        Type(Qt::Key_Return);
        QCOMPARE(WordIndex, 5);
        QCOMPARE(trainer.windows->played.size(), 2u);  // the two words, not the speaker

        // A click takes the keyboard's focus and its mark away: Space is the
        // speaker's key again.
        QTest::mouseClick(Form2->Image4, Qt::LeftButton);
        QCOMPARE(WordIndex, 4);
        QCOMPARE(QApplication::focusWidget(), Form2);
        QCOMPARE(Form2->Image3->grab().toImage(), unmarked);
        Type(Qt::Key_Space);
        QCOMPARE(WordIndex, 4);
        QCOMPARE(trainer.windows->played.size(), 4u);
        QVERIFY(trainer.boxes.errors.empty());
    }

    void theWordIsExposedAndAnnounced() {
        Trainer trainer(17, 3);
        QCOMPARE(Name(Form2->Label1), Word(3));
        QCOMPARE(Accessible(Form2->Image2)->role(), QAccessible::Graphic);
        QCOMPARE(Name(Form2->Image2), Word(3));
        // The quiz's labels are hidden in word mode, and not exposed.
        const QStringList exposed = ExposedNames(Form2);
        QVERIFY2(!exposed.contains("Word"), qPrintable(exposed.join(", ")));
        QVERIFY(exposed.contains("NEXT"));

        // A screen reader's press is a click.
        QAccessibleInterface* next = Accessible(Form2->Image3);
        next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(WordIndex, 4);
        QCOMPARE(Said(), Word(4));
        TapKey(Form2, Qt::Key_Left);
        QCOMPARE(Said(), Word(3));
        Form2->Image1Click();
        QVERIFY(Accessible(Form2->Image1)->state().checked);
        Form2->Timer1->fire();
        QCOMPARE(Said(), Word(4));
        // The same word again is said again: cleared first, then said.
        Form2->Image3Click();
        Form2->Image4Click();
        QCOMPARE(Said(), Word(4));
    }

    void quizPicturesAreButtonsNamedByTheirWordsAndTheMarksAreSaid() {
        Trainer trainer(17, 7);
        lexmoor::walk::SetQuizRandomForTesting([](int) { return 0; });
        TapKey(Form2, Qt::Key_Right);
        Form2->Timer2->fire();
        QStringList names;
        for (Picture* slot : {Form2->Image2, Form2->Image6, Form2->Image7, Form2->Image8}) {
            QCOMPARE(Accessible(slot)->role(), QAccessible::Button);
            names << Name(slot);
        }
        QStringList words;
        for (int slot = 1; slot <= 4; ++slot) words << Word(lexmoor::walk::QuizWord(8, slot));
        QCOMPARE(names, words);

        const int wrong = QuizAnswer % 4 + 1;
        TapKey(Form2, Qt::Key_0 + wrong);
        QCOMPARE(Said(), QString::fromUtf8(kWrongMark));
        TapKey(Form2, Qt::Key_0 + wrong);
        QCOMPARE(Said(), QString::fromUtf8(kWrongMark));
        TapKey(Form2, Qt::Key_0 + QuizAnswer);
        QCOMPARE(Said(), QString::fromUtf8(kRightMark));
    }
};

QTEST_MAIN(ScreenReaderTest)
#include "test_screen_reader.moc"
