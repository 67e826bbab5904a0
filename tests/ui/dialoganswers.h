#pragma once
// Answers the modal dialogs of a window under test, from inside their own event loops.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>

// What a modal dialog showed: its kind and texts.
struct Seen {
    QString kind;  // "question", "warning", "critical", "file dialog", ...
    QString text;
    QStringList filters;
};

// Answers the modal dialogs that open while it lives, in order, from inside their own
// event loops. A dialog nobody expected is rejected and recorded, so a test fails
// instead of hanging.
class DialogAnswers : public QObject {
public:
    using Answer = std::function<void(QWidget*)>;

    DialogAnswers()
    {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start(5);
    }

    void expect(Answer answer) { answers_.push_back(std::move(answer)); }
    const QList<Seen>& seen() const { return seen_; }
    bool allAnswered() const { return answers_.empty(); }
    int unexpected() const { return unexpected_; }

    static Answer click(QMessageBox::StandardButton button)
    {
        return [button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            box->button(button)->click();
        };
    }
    // The button captioned `text`, after checking that `defaultText` is the default.
    static Answer clickText(const QString& text, const QString& defaultText = {})
    {
        return [text, defaultText](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            if (!defaultText.isEmpty()) {
                QVERIFY(box->defaultButton());
                QCOMPARE(box->defaultButton()->text(), defaultText);
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == text) {
                    b->click();
                    return;
                }
            QFAIL(qPrintable(QStringLiteral("no button %1").arg(text)));
        };
    }
    static Answer choose(const QString& path)
    {
        return [path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            // Typed into the name field, then Enter, as a user does.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            QMetaObject::invokeMethod(dialog, "accept");
        };
    }
    static Answer cancel()
    {
        return [](QWidget* w) { static_cast<QDialog*>(w)->reject(); };
    }

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        // A slow opening's progress asks nothing; what follows it is what the test answers.
        if (w->objectName() == QLatin1String("OpeningProgress"))
            return;
        if (w == last_) {
            // An answer that did not close its dialog would hang the test.
            if (sinceAnswer_.hasExpired(5000)) {
                ++unexpected_;
                if (auto* dialog = qobject_cast<QDialog*>(w))
                    dialog->reject();
            }
            return;
        }
        last_ = w;
        sinceAnswer_.start();
        Seen s;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            const bool asks = box->button(QMessageBox::Cancel) != nullptr || box->icon() == QMessageBox::Question;
            s.kind = asks ? QStringLiteral("question")
                   : box->icon() == QMessageBox::Critical ? QStringLiteral("critical")
                                                          : QStringLiteral("warning");
            s.text = box->text() + QLatin1Char('\n') + box->informativeText();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
            s.kind = QStringLiteral("file dialog");
            s.text = dialog->windowTitle();
            s.filters = dialog->nameFilters();
        } else {
            s.kind = QString::fromLatin1(w->metaObject()->className());
        }
        seen_ << s;
        if (answers_.empty()) {
            ++unexpected_;
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            return;
        }
        const Answer answer = std::move(answers_.front());
        answers_.pop_front();
        // Answered once the dialog's own loop runs.
        QTimer::singleShot(0, w, [answer, w] { answer(w); });
    }

    QTimer timer_;
    QPointer<QWidget> last_;
    QElapsedTimer sinceAnswer_;
    std::deque<Answer> answers_;
    QList<Seen> seen_;
    int unexpected_ = 0;
};

