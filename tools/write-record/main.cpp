// write-record FILE: adds the events read from standard input, one JSON
// object a line, to the learning record FILE (made at the current version
// when missing), through the program's own writer, all in one transaction.
//
//   {"event": "run", "at": MS}                       starts a run
//   {"event": "shown", "at": MS, "lesson": "data\\1\\1.xml", "title": "第一课 动物",
//    "position": 0, "word": "cat", "how": "next"}    "how" and "title" may be left out
//   {"event": "asked", "at": MS, "lesson": ..., "title": ..., "position": 0, "word": "cat"}
//   {"event": "answer", "at": MS, "position": 1, "word": "dog", "right": false}
//   {"event": "end", "at": MS, "how": "exit"}       or "system"
//
// Times are milliseconds since 1970 (UTC). Exit status: 0 written, 1 failed
// (no event written), 2 bad usage.

#include <QJsonDocument>
#include <QJsonObject>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "record/RecordWriter.h"

namespace {

namespace record = lexmoor::record;

std::string Text(const QJsonObject& object, const char* key) {
    return object.value(key).toString().toStdString();
}

int64_t Number(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble()) throw std::invalid_argument(std::string("no number \"") + key + "\"");
    return value.toInteger();
}

record::WordAt Word(const QJsonObject& object) {
    return {Text(object, "lesson"), static_cast<int32_t>(Number(object, "position")),
            Text(object, "word"), Text(object, "title")};
}

void Write(record::RecordWriter& writer, const QJsonObject& event) {
    const std::string kind = Text(event, "event");
    const int64_t at = Number(event, "at");
    if (kind == "run") {
        writer.startRun(at);
    } else if (kind == "shown") {
        const std::optional<record::Shown> how =
            event.contains("how") ? record::ShownFromText(Text(event, "how")) : record::Shown::Next;
        if (!how) throw std::invalid_argument("unknown \"how\"");
        writer.write(record::WordShown{Word(event), *how, at});
    } else if (kind == "asked") {
        writer.write(record::QuestionAsked{Word(event), at});
    } else if (kind == "answer") {
        writer.write(record::AnswerClicked{Word(event), event.value("right").toBool(), at});
    } else if (kind == "end") {
        const std::optional<record::RunEnd> how = record::RunEndFromText(Text(event, "how"));
        if (!how) throw std::invalid_argument("unknown \"how\"");
        writer.write(record::RunEnded{*how, at});
    } else {
        throw std::invalid_argument("unknown event \"" + kind + "\"");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "usage: write-record FILE < EVENTS\n";
        return 2;
    }
    long number = 0;
    try {
        record::RecordWriter writer(argv[1]);
        writer.begin();
        for (std::string line; std::getline(std::cin, line);) {
            ++number;
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line));
            if (!document.isObject()) throw std::invalid_argument("not a JSON object");
            Write(writer, document.object());
        }
        writer.commit();
    } catch (const std::exception& e) {
        std::cerr << "write-record: " << (number ? "line " + std::to_string(number) + ": " : "")
                  << e.what() << "\n";
        return 1;
    }
    return 0;
}
