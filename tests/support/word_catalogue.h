#pragma once
// A few translations for a test that needs a language without the program's whole catalogue:
// each "Context|source" with its text. It stands installed while it lives.

#include <map>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

class WordCatalogue : public QTranslator {
  public:
    explicit WordCatalogue(std::map<std::string, std::string> words) : words_(std::move(words)) {
        QCoreApplication::installTranslator(this);
    }
    ~WordCatalogue() override { QCoreApplication::removeTranslator(this); }

    QString translate(const char* context, const char* source, const char*, int) const override {
        const auto found = words_.find(std::string(context) + "|" + source);
        return found == words_.end() ? QString() : QString::fromStdString(found->second);
    }
    bool isEmpty() const override { return false; }

  private:
    const std::map<std::string, std::string> words_;
};
