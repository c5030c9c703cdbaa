// Every reader of outside data, behind one signature, for the fuzzer and for the replay of its findings.
#pragma once

#include <QByteArrayList>
#include <functional>
#include <map>
#include <string>

namespace vidomir::test {

struct TReader {
    // Must come back, whatever the bytes: no crash, no exception, no hang and no huge allocation.
    std::function<void(const QByteArray&)> Read;
    // Well-formed inputs to start from, made by the real writers.
    std::function<QByteArrayList()> Seeds;
};

const std::map<std::string, TReader>& Readers();

}  // namespace vidomir::test
