#include <QDirIterator>

#include "tests/fuzz/readers.h"
#include "tests/support/support.h"

namespace vidomir::test {
namespace {

class FuzzedReader : public testing::TestWithParam<std::string> {};

// The seeds too, so that the harness cannot rot between two runs of the fuzzer.
TEST_P(FuzzedReader, SurvivesItsSeedsAndEarlierFindings) {
    const TReader& reader = Readers().at(GetParam());
    QByteArrayList inputs = reader.Seeds().mid(0, 4);
    ASSERT_FALSE(inputs.isEmpty());
    for (QDirIterator finding(":/findings/" + QString::fromStdString(GetParam())); finding.hasNext();)
        inputs << FileContent(finding.next());
    for (const QByteArray& input : inputs)
        EXPECT_NO_THROW(reader.Read(input));
}

std::vector<std::string> ReaderNames() {
    std::vector<std::string> names;
    for (const auto& [name, reader] : Readers())
        names.push_back(name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(, FuzzedReader, testing::ValuesIn(ReaderNames()), [](const auto& test) { return test.param; });

}  // namespace
}  // namespace vidomir::test
