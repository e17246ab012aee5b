;; Words festival's voice says badly, spelled out in its phones (the CMU set; stress 1 is the
;; main stress, 2 a lesser one). Loaded by make_voices.py before any line is spoken.
;; To try a word: festival --batch '(voice_cmu_us_slt_arctic_hts)' tools/voices/lexicon.scm \
;;     '(utt.save.wave (utt.synth (Utterance Text "Wobblebee")) "/tmp/w.wav" (quote riff))'

;; The game's name: the letters alone give "wall-bee".
(lex.add.entry '("wobblebee" n (((w aa) 1) ((b ax l) 0) ((b iy) 2))))
;; A clear "hoo" so it is not heard as "for a".
(lex.add.entry '("hooray" n (((hh uw) 0) ((r ey) 1))))
;; The "s" on its own, so the word is not heard as "scale".
(lex.add.entry '("school" n (((s) 0) ((k uw l) 1))))
