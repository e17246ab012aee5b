"""Particle files of the dress-up activity (read by make_particles.py).

"endExplosion" is the big burst of the family of end bursts ("endScene",
"endMiniExplosion"): the dress-up room places it and keeps it ready.
"""
SYSTEMS = {
    # A big explosion of stars and sparks in every direction, with a little fall.
    "endExplosion": dict(
        texture="particles/star.png", maxParticles=70, emissionRate=500, duration=0.14,
        life=1.1, lifeVariance=0.3, speed=340, speedVariance=110, angleVariance=180,
        gravityY=-160, startSize=34, startSizeVariance=10, endSize=8, startSpin=0,
        endSpin=360, startColor=(1, 0.8, 0.3, 1), startColorVariance=(0, 0.2, 0.5, 0),
        endColor=(1, 0.5, 0.9, 0)),
}
