/*
 * Declares static handlers that keep no state of their own: they write to the own character, its
 * disciple and its skills. The private readers continue on the reader whose action byte
 * onCommandMinus107 has already consumed.
 */
#pragma once
#include "dispatch/MessagePtr.h"

class ByteReader;
class Char;

// My character's counters, disciple information and skill cooldowns.
class CounterMessages {
  public:
    static void onCommandMinus107(const MessagePtr& message);
    static void onCommandMinus97(const MessagePtr& message);
    static void onCommandMinus94(const MessagePtr& message);
    static void onCommandMinus79(const MessagePtr& message);
    static void onCommandMinus69(const MessagePtr& message);
    static void onCommandMinus68(const MessagePtr& message);

  private:
    static void readDiscipleInfo(ByteReader& reader);
    static void readDiscipleItems(ByteReader& reader, Char& disciple);
    static void readDiscipleSkills(ByteReader& reader, Char& disciple);
};
