#include "toolkit/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <exception>
#include <iostream>

namespace lexmoor {

namespace {

MessageSink* activeSink = nullptr;

// Shown for a thrown object that carries no text of its own.
constexpr const char* kUnexpectedError = "An unexpected error occurred";

void showBox(QMessageBox::Icon icon, const std::string& text) {
    if (QApplication::instance() == nullptr) {
        // Without an application there is nowhere to show a box; keep the text.
        std::cerr << text << '\n';
        return;
    }
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // A nested event loop: timers keep ticking while the box is open.
    box.exec();
}

}  // namespace

std::string ErrorBoxText(const std::string& errorText) {
    // Byte-wise: the last byte of a multi-byte character is above 0x7F, so it
    // always gets the full stop.
    if (!errorText.empty() && static_cast<unsigned char>(errorText.back()) <= '.') {
        return errorText;
    }
    return errorText + ".";
}

void ShowErrorBox(const std::string& errorText) {
    const std::string text = ErrorBoxText(errorText);
    if (activeSink != nullptr) {
        activeSink->errorBox(text);
        return;
    }
    showBox(QMessageBox::Critical, text);
}

void ShowMessage(const std::string& text) {
    if (activeSink != nullptr) {
        activeSink->messageBox(text);
        return;
    }
    showBox(QMessageBox::NoIcon, text);
}

void SetMessageSink(MessageSink* sink) { activeSink = sink; }

void RunGuarded(const std::function<void()>& handler) {
    if (!handler) {
        return;
    }
    // The box is shown outside the catch blocks so that a handler running
    // inside the box's event loop never sees an exception still in flight.
    std::string failure;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = kUnexpectedError;
    }
    ShowErrorBox(failure);
}

}  // namespace lexmoor
