#include "packtools/Terminal.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>

namespace packtools {

namespace {

bool TurnsTextDirection(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
           c == 0x200F || c == 0x061C;
}

bool Acts(QChar c) {
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph || TurnsTextDirection(c.unicode());
}

// Holds what is written until a line is whole, then hands the line on
// filtered. Unbuffered underneath, so that its order with the progress
// bar's own writes to the same file stays as written.
class FilteringBuffer : public std::streambuf {
public:
    explicit FilteringBuffer(std::streambuf* target) : target_(target) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (traits_type::to_char_type(c) == '\n') {
            pass();
            target_->sputc('\n');
        } else {
            line_ += traits_type::to_char_type(c);
        }
        return c;
    }
    int sync() override {
        pass();
        return target_->pubsync();
    }

private:
    void pass() {
        const std::string shown = TerminalText(line_);
        target_->sputn(shown.data(), static_cast<std::streamsize>(shown.size()));
        line_.clear();
    }

    std::streambuf* target_;
    std::string line_;
};

}  // namespace

bool StderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

void DropQtWarnings() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
            std::abort();
        }
    });
}

std::string TerminalText(const std::string& text) {
    QString shown;
    for (const QChar c : QString::fromUtf8(text)) {
        if (!Acts(c)) shown += c;
    }
    return shown.toStdString();
}

void FilterTerminalOutput() {
    // Never destroyed: the streams write through them until their very last
    // flush at exit, after every static object of ours is gone.
    static FilteringBuffer* const out = new FilteringBuffer(std::cout.rdbuf());
    static FilteringBuffer* const err = new FilteringBuffer(std::cerr.rdbuf());
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
}

}  // namespace packtools
